// The engine of the state adjustment-code plans: the adjustment base of an action, from the
// in-memory rows of a document being imported and as the SQL expression of the statements over
// stored entries (both forms state one rule), the percentage of the Pernambuco incentive registers
// and whether an action writes its adjustments per product line.

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESCATPadraoValores_ {

enum TTipoLinhaValor { tlvNenhuma, tlvProduto, tlvC190, tlvItem };

TTipoLinhaValor TipoLinha(TDAOFactory* d) {
  if (!d) return tlvNenhuma;
  if (d->InheritsFrom("TOKA_EMP_TMOVPROPADRAOMGR")) return tlvProduto;
  if (d->InheritsFrom("TOKA_EMP_TC190PadraoMGR")) return tlvC190;
  if (d->InheritsFrom("TLancamentoItemEntSaiMGR")) return tlvItem;
  return tlvNenhuma;
}

// A column of the current row as an amount (floating columns rounded to the currency's 4 places);
// 0 without the column or value.
Currency Montante(TDAOFactory* d, std::string_view prCampo) {
  TField* f = d ? d->FindField(prCampo) : nullptr;
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The column of an amount name in each kind of row ("" : the amount is 0 there).
struct TColunaValor {
  const char* Nome;
  const char* Produto;
  const char* C190;
  const char* Item;
};
constexpr TColunaValor cColunasValor[] = {
    {"PROD", "BDVLRITEM", "BDVLROPER", "BDVLRCONTAB"},
    {"SEG", "BDVLRSEGURO", "", ""},
    {"FRETE", "BDVLRFRETE", "", ""},
    {"DESC", "BDVLRDESC", "", "BDDESCONTO"},
    {"ABAT", "BDVLRABATNT", "", ""},
    {"FCPRET", "BDFCPRETIDO", "BDFCPRETIDO", ""},
    {"DESPACESS", "BDVLRDESPACESSORIA", "", ""},
    {"BSICMS", "BDBCICMS", "BDVLRBCICMS", "BDBASEICMS"},
    {"ICMSST", "BDVLRST", "BDVLRICMSST", ""},
    {"IPI", "BDVLRIPI", "BDVLRIPI", ""},
    {"STRET", "BDVLRICMSSTRET", "", ""},
    {"FCPSTRET", "BDVLRFCPSTRET", "", ""},
    {"STSUBSTITUIDO", "BDVLRSTSUBSTITUIDO", "", ""},
    {"ICMS", "BDVLRICMS", "BDVLRICMS", "BDVLRICMS"},
    {"VLRMONODIF", "BDVLRICMSMONODIF", "", ""},
    {"VLRMONORETANT", "BDVLRICMSMONORETANT", "", ""},
    {"QTD", "BDQTDITEM", "", ""},
    {"VLRCREDPRESUMIDO", "BDVLRCREDPRESUMIDO", "", ""},
    {"BASEICMSST", "BDBCST", "BDVLRBCICMSST", "BDBASEST"},
    {"ICMSSTDESON", "BDVLRICMSSTDESON", "", ""},
};

// The amounts of the SQL forms, in the order the terms are written.
struct TTermoValor {
  const char* Nome;
  TTextoSQL::TTrecho Produto;
};
constexpr TTermoValor cTermosProduto[] = {
    {"PROD", "movpro.bdVLRITEM"},
    {"SEG", "movpro.bdVLRSEGURO"},
    {"FRETE", "movpro.bdVLRFRETE"},
    {"DESC", "movpro.bdVLRDESC"},
    {"ABAT", "movpro.bdVLRABATNT"},
    {"FCPSTRET", "movpro.bdVLRFCPSTRET"},
    {"FCPRET", "movpro.BDFCPRETIDO"},
    {"DESPACESS", "movpro.bdVLRDESPACESSORIA"},
    {"BSICMS", "movpro.bdBCICMS"},
    {"ICMSST", "movpro.bdVLRST"},
    {"IPI", "movpro.bdVLRIPI"},
    {"STRET", "movpro.bdVLRICMSSTRET"},
    {"ICMS", "movpro.bdVLRICMS"},
    {"STSUBSTITUIDO", "movpro.bdVLRSTSUBSTITUIDO"},
    {"VLRMONORETANT", "movpro.bdVLRICMSMONORETANT"},
    {"VLRMONODIF", "movpro.bdVLRICMSMONODIF"},
    {"QTD", "movpro.bdQTDITEM"},
    {"VLRCREDPRESUMIDO", "movpro.BDVLRCREDPRESUMIDO"},
    {"BASEICMSST", "movpro.BDBCST"},
    {"ANTICMS", "ANT_DIFALIQ.BDVLRANTECIPACACO"},
    {"DIFALIQ", "ANT_DIFALIQ.BDVLRDIFALIQ"},
    {"ICMSSTDESON", "MOVPRO.BDVLRICMSSTDESON"},
};
struct TTermoItem {
  const char* Nome;
  TTextoSQL::TTrecho C190;
  TTextoSQL::TTrecho Item;
  bool SoEntradas;
};
constexpr TTermoItem cTermosItem[] = {
    {"PROD", "c190.bdVLROPER", "itens.bdVLRCONTAB", false},
    {"DESC", "itens.bdDESCONTO", "itens.bdDESCONTO", false},
    {"FCPRET", "itens.bdFCPRETIDO", "itens.bdFCPRETIDO", false},
    {"BSICMS", "c190.bdVLRBCICMS", "itens.bdBASEICMS", false},
    {"ICMSST", "c190.bdVLRICMSST", "itens.bdVLRST", false},
    {"IPI", "c190.bdVLRIPI", "itens.bdVLRIPI", false},
    {"STRET", "itens.bdICMSRETENT", "itens.bdICMSRETENT", true},
    {"ICMS", "c190.bdVLRICMS", "itens.bdVLRICMS", false},
    {"BASEICMSST", "c190.BDVLRBCICMSST", "itens.BDBASEST", false},
};

bool FlagDaAcao(TOKA_BASE_TPLANOACOESCATPadrao* a, const std::string& prColuna) {
  TField* f = a->Coluna(prColuna);
  return f && FlagPlanoCAT(f->AsString());
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoValores_
using namespace uOKA_BASE_TPLANOACOESCATPadraoValores_;

Currency TOKA_BASE_TPLANOACOESCATPadrao::ValorDifAliq(TDAOFactory* prDaoDifAliq, TDAOFactory* /*prDao*/) {
  if (!prDaoDifAliq) return Currency();
  Currency w;
  if (prDaoDifAliq->FindField("BDIMPRECOLHER"))
    w = Montante(prDaoDifAliq, "BDIMPRECOLHER");
  else if (prDaoDifAliq->FindField("BDVLRDIFENTALIQ"))
    w = Montante(prDaoDifAliq, "BDVLRDIFENTALIQ");
  // Along the lines of one entry each line receives the growth of the entry's amount since the
  // line valued before: the parts add up to the entry's amount.
  const int wChave = TDAOFactory::CampoInteiro(prDaoDifAliq, "BDCHAVE");
  if (wChave == FUltimaChave)
    w -= FUltimoValorDifAliq;
  else
    FUltimoValorDifAliq = Currency();
  FUltimoValorDifAliq += w;
  return w;
}

Currency TOKA_BASE_TPLANOACOESCATPadrao::GetValorProcesso(TDAOFactory* prDao, TParametroFiltroTrocaCAT& prParametro,
                                                          TDAOFactory* prDaoDifAliq,
                                                          TDAOFactory* prDaoAntecipacao) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = FDAOAcoesExistentes;
  if (!a || !a->Active() || a->IsEmpty()) return Currency();
  const TTipoLinhaValor wTipo = TipoLinha(prDao);
  if (wTipo == tlvNenhuma) return Currency();
  if (wTipo == tlvProduto) FCodEmp = TDAOFactory::CampoInteiro(prDao, "BDCODEMP");
  FCODPLACAT = a->GetCODPLACAT();

  if (wTipo == tlvItem) {
    switch (a->GetTIPCALC()) {
      case 1:
        return Montante(prDao, "BDISENTASICMS");
      case 2: {
        // The ICMS of the substituted taxpayer of the item's SP retained-tax row.
        TDAOFactory* r = prDao->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR");
        if (!r || !r->Active() || r->IsEmpty()) return Currency();
        if (!r->SearchKey("BDCODEMP;BDCHAVE;BDORDEM",
                          {Variant(TDAOFactory::CampoInteiro(prDao, "BDCODEMP")),
                           Variant(TDAOFactory::CampoInteiro(prDao, "BDCHAVE")),
                           Variant(TDAOFactory::CampoInteiro(prDao, "BDORDEM"))}))
          return Currency();
        return Montante(r, "BDIMPSUBSTITUIDO");
      }
      case 3:
        return Montante(prDao, "BDOUTRASICMS");
      case 4:
        return Montante(prDao, "BDOUTROSIMP");
      default:
        break;
    }
  }

  if (EhSEFSC() && TDAOFactory::CampoInteiro(a, "BDVALOR") == 2 && a->Coluna("BDVALOR")) {
    if (wTipo != tlvProduto || !BuscaProduto(prParametro, false)) return Currency();
    // Quantity times the cost of the product's inputs.
    const Currency wCusto = DaoProdutoCalculo()->FieldByName("BDVALOR_INSUMO").AsCurrency();
    return RoundCurrency(Montante(prDao, "BDQTDITEM") * wCusto, 4);
  }

  Currency wSoma;
  for (const std::string& wColuna : a->FieldNames()) {
    const std::string wNome = UpperCase(wColuna);
    int wSinal = 0;
    if (wNome.rfind("BDSUM", 0) == 0)
      wSinal = 1;
    else if (wNome.rfind("BDDEC", 0) == 0)
      wSinal = -1;
    if (!wSinal || !FlagPlanoCAT(a->FieldByName(wColuna).AsString())) continue;
    const std::string wValor = wNome.substr(5);
    Currency w;
    if (wValor == "DIFALIQ") {
      w = ValorDifAliq(prDaoDifAliq, prDao);
    } else if (wValor == "ANTICMS") {
      if (prDaoAntecipacao) {
        if (prDaoAntecipacao->FindField("BDIMPRECOLHER"))
          w = Montante(prDaoAntecipacao, "BDIMPRECOLHER");
        else if (prDaoAntecipacao->FindField("BDVLRANT"))
          w = Montante(prDaoAntecipacao, "BDVLRANT");
      }
    } else {
      for (const auto& c : cColunasValor) {
        if (wValor != c.Nome) continue;
        const char* wCampo = wTipo == tlvProduto ? c.Produto : wTipo == tlvC190 ? c.C190 : c.Item;
        if (*wCampo) w = Montante(prDao, wCampo);
        break;
      }
    }
    wSoma += wSinal > 0 ? w : -w;
  }
  return wSoma;
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetValorProcessoProduto() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  if (EhSEFSC() && a->Coluna("BDVALOR") && TDAOFactory::CampoInteiro(a, "BDVALOR") == 2)
    return TTextoSQL("(SUM(COALESCE(MOVPRO.BDVALOR_INSUMO * MOVPRO.BDQTDITEM,0)) )");
  TTextoSQL w("((0");
  for (const auto& t : cTermosProduto)
    if (FlagDaAcao(a, std::string("BDSUM") + t.Nome)) w << "+SUM(COALESCE(" << t.Produto << ",0))";
  w << ")-(0";
  for (const auto& t : cTermosProduto)
    if (FlagDaAcao(a, std::string("BDDEC") + t.Nome)) w << "+SUM(COALESCE(" << t.Produto << ",0))";
  w << "))";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetValorProcessoItem(bool prC190) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const bool wEntradas = FTipoTrocaLancTroca == tltEntradas;
  auto Termos = [&](TTextoSQL& w, const char* prFlag) {
    for (const auto& t : cTermosItem) {
      if (t.SoEntradas && !wEntradas) continue;
      if (FlagDaAcao(a, std::string(prFlag) + t.Nome)) w << "+SUM(COALESCE(" << (prC190 ? t.C190 : t.Item) << ",0))";
    }
  };
  TTextoSQL w("((0");
  Termos(w, "BDSUM");
  w << ")-(0";
  Termos(w, "BDDEC");
  w << "))";
  return w;
}

bool TOKA_BASE_TPLANOACOESCATPadrao::GetValoresConfSped(const std::string& prCodAju, int prCodEmp, int prMovimento,
                                                        int prRefLan) {
  bool wResultado = prCodAju == "PE058002";
  const std::string wPrefixo = prCodAju.substr(0, 4);
  TTextoSQL wTabela, wColuna;
  if (wPrefixo == "PE01") {
    wTabela << "OKA_INT_TSPEDICMSCONF1960";
    wColuna << "BDPERCCREDPRES";
  } else if (wPrefixo == "PE03") {
    wTabela << "OKA_INT_TSPEDICMSCONF1970";
    wColuna << "BDPERCINCENTINTER";
  } else if (wPrefixo == "PE04") {
    wTabela << "OKA_INT_TSPEDICMSCONF1980";
    if (prMovimento == 0)
      wColuna << "BDENTINCENTIVO";
    else
      wColuna << "BDSAIINCENTIVO";
  } else {
    return wResultado;
  }
  // The sub-assessment: characters 5 and 6 of the code, a number.
  int wSubApu = 0;
  if (prCodAju.size() < 6 || !TryStrToInt(prCodAju.substr(4, 2), wSubApu)) return wResultado;

  TSQLMGR* m = getSQLMgr_do_Pool();
  struct TDevolve {
    TSQLMGR*& M;
    ~TDevolve() { devolveSQLMgr_Pool(M); }
  } wDevolve{m};
  m->SetCompentencia(prRefLan);
  TTextoSQL s("SELECT BDCODIGO, BDEXPINCENTFISCAIS FROM VW_INT_SPEDICMS_REF WHERE BDCODEMP = ");
  s << prCodEmp;
  m->CommandText(s.Texto(), eaOpen);
  if (m->IsEmpty() || !m->FieldByName("BDEXPINCENTFISCAIS").AsBoolean()) return wResultado;
  const int wCodigo = m->FieldByName("BDCODIGO").AsInteger();
  TTextoSQL r("SELECT FIRST 1 ");
  r << wColuna << " AS BDPERCENTUAL FROM " << wTabela << " WHERE BDCODEMP = " << prCodEmp << " AND BDCODIGO = "
    << wCodigo << " AND BDCODSUBAPU = " << wSubApu << " AND BDVIGINICIAL <= " << prRefLan
    << " AND (BDVIGFINAL >= " << prRefLan << " OR BDVIGFINAL IS NULL OR BDVIGFINAL = 0) ORDER BY BDVIGINICIAL DESC";
  m->CommandText(r.Texto(), eaOpen);
  if (!m->IsEmpty()) {
    wResultado = true;
    FPercentual = m->FieldByName("BDPERCENTUAL").AsCurrency();
  }
  return wResultado;
}

bool TOKA_BASE_TPLANOACOESCATPadrao::GetAJUSTEPRODUTOAssigned() {
  return Acoes()->Coluna("BDAJUSTEPRODUTO") && !(Owner() && UpperCase(std::string(Owner()->ClassName())) == "TXMLIMPORTCTE");
}

bool TOKA_BASE_TPLANOACOESCATPadrao::GetAJUSTEPRODUTOChecked() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  bool w = FDeveImportarC197 && GetAJUSTEPRODUTOAssigned() && FlagDaAcao(a, "BDAJUSTEPRODUTO");
  if (!w) w = FlagDaAcao(a, "FORCAPORPRODUTOS");
  // Amounts of the whole entry cannot be split by product.
  if (EhAjuste() && (FlagDaAcao(a, "BDSUMANTICMS") || FlagDaAcao(a, "BDSUMDIFALIQ") || FlagDaAcao(a, "BDDECANTICMS") ||
                     FlagDaAcao(a, "BDDECDIFALIQ")))
    w = false;
  return w;
}

}  // namespace escrita
