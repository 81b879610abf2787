// Settlements in the re-accounting of a period: the caption of each kind and the statements that
// delete the links (and so the postings) of the settlements paid in the period.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVPRTabelasDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace movparpgto_recontabiliza {

// Movement codes BDTIPOMOV of the grouped links of the manager's kind.
std::vector<int> CodigosMovimento(std::string_view prClasse) {
  if (prClasse == "TMovParPgtoEntMGR") return {0};
  if (prClasse == "TMovParPgtoSaiMGR") return {1};
  if (prClasse == "TMovParPgtoSerMGR") return {2, 3};
  return {4, 5};
}

// " and pgto.bddatapgtopar >= D1 [and pgto.bddatapgtopar <= D2]": no upper bound without a final date.
void Periodo(TTextoSQL& w, TDateTime prDataIni, TDateTime prDataFim) {
  w << " and pgto.bddatapgtopar >= ";
  w.Data(prDataIni);
  if (prDataFim.Value > 0) {
    w << " and pgto.bddatapgtopar <= ";
    w.Data(prDataFim);
  }
}

// " from ( the company's settlements of the period [not grouped] ) PGTO join installment par join
// entry mov": the settlements re-accounted, with their installment and entry.
void BaixasDoPeriodo(TTextoSQL& q, const TTabelasBaixa& t, const std::string& prLancamento, int prEmpresa,
                     TDateTime prDataIni, TDateTime prDataFim, bool prSoNaoAgrupadas) {
  q << " from (  select pgto.*  from ";
  q.Identificador(t.Pagamento);
  q << " pgto  where pgto.bdcodemp = " << prEmpresa;
  Periodo(q, prDataIni, prDataFim);
  if (prSoNaoAgrupadas) q << " and (PGTO.BDORDEMAGRUP = 0 or PGTO.BDORDEMAGRUP IS NULL)";
  q << ") PGTO  join ";
  q.Identificador(t.Parcela);
  q << " par on (par.bdcodemp = pgto.bdcodemp and par.bdchave = pgto.bdchave and par.bdordempar = "
       "pgto.bdordempar)  join ";
  q.Identificador(prLancamento);
  q << " mov on (mov.bdcodemp = par.bdcodemp and mov.bdchave = par.bdchave) ";
}

}  // namespace movparpgto_recontabiliza

std::string TMovParPgtoMGR::GetDescricaoClasseRecontabiliza() {
  const std::string_view c = ClassName();
  if (c == "TMovParPgtoEntMGR") return "Pagamento do parcelamento de entrada";
  if (c == "TMovParPgtoSaiMGR") return "Pagamento do parcelamento de saída";
  if (c == "TMovParPgtoSerMGR") return "Pagamento do parcelamento de serviço";
  return "Pagamento do parcelamento de demais documentos";
}

std::vector<std::string> TMovParPgtoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                       int /*prPlanoNovo*/, int prEmpresa) {
  using namespace movparpgto_recontabiliza;
  const TTabelasBaixa wTabelas = GetTabelas();
  std::vector<std::string> wScript;

  TTextoSQL w("delete from ");
  w.Identificador(wTabelas.Vinculo);
  w << " tol  where exists(  select pgto.bdcodemp  from ";
  w.Identificador(wTabelas.Pagamento);
  w << " pgto  where pgto.bdcodemp = " << prEmpresa;
  Periodo(w, prDataIni, prDataFim);
  w << " and tol.BDCODEMP = pgto.BDCODEMP and tol.BDCHAVELAN = pgto.BDCHAVE and tol.BDORDEMPAR = pgto.BDORDEMPAR "
       "and tol.BDCODPGTOPAR = pgto.BDCODPGTOPAR  ) ";
  wScript.push_back(w.Texto());

  // Grouped postings a settlement of the period belongs to: deleted whole, since the group's total
  // is posted again with every member.
  TTextoSQL g(" SELECT DISTINCT TOL.BDORDEMAGRUP FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC TOL  WHERE TOL.BDCODEMP = ");
  g << prEmpresa << " AND TOL.BDCHAVELAN IN ( select pgto.bdchave from ";
  g.Identificador(wTabelas.Pagamento);
  g << " pgto where pgto.bdcodemp = " << prEmpresa;
  Periodo(g, prDataIni, prDataFim);
  g << " ) AND TOL.BDTIPOMOV IN(";
  const auto wCodigos = CodigosMovimento(ClassName());
  for (size_t i = 0; i < wCodigos.size(); ++i) {
    if (i) g << ",";
    g << wCodigos[i];
  }
  g << ") AND TOL.BDORDEMAGRUP IS NOT NULL ORDER BY 1";
  FListaOrdemAgrup.clear();
  for (const auto& r : Conexao().ConsultaSQL(g.Texto())) {
    const int wOrdem = static_cast<int>(r[0].AsInt64Def());
    if (std::find(FListaOrdemAgrup.begin(), FListaOrdemAgrup.end(), wOrdem) != FListaOrdemAgrup.end()) continue;
    FListaOrdemAgrup.push_back(wOrdem);
    TTextoSQL d("DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC TOL WHERE TOL.BDCODEMP = ");
    d << prEmpresa << " AND TOL.BDORDEMAGRUP = " << wOrdem;
    wScript.push_back(d.Texto());
  }
  if (!FListaOrdemAgrup.empty()) FContabAgrupada = true;
  return wScript;
}

}  // namespace escrita

// ---- posting the settlements again ---------------------------------------------------------------

namespace escrita {

namespace movparpgto_recontabiliza {

int InteiroRec(TDAOFactory& m, const char* prCampo) {
  TField* f = m.FindField(prCampo);
  return f && !f->IsNull() ? static_cast<int>(f->AsVariant().AsInt64Def()) : 0;
}

const char* const cColunasBaixa[] = {
    "BDCODEMP",          "BDCHAVE",           "BDORDEMPAR",        "BDCODPGTOPAR",        "BDVALORPGTOPAR",
    "BDDATAPGTOPAR",     "BDCODPLANOONLINE",  "BDCHAVECONFONLINE", "BDCODATIVSIMPNAC",    "BDCODBASESN",
    "BDCODIMPOSTO",      "BDCODTIPOIMPOSTO",  "BDVALORRETPIS",     "BDVALORRETCOFINS",    "BDVALORRETCSLL",
    "BDVALORRETIRRF",    "BDVALORRETISSQN",   "BDVALORRETINSS",    "BDVALORRETFUNRURAL",  "BDCODTIPOBAIXA",
    "BDCODNAT",          "BDNUMEROCHEQUE",    "BDCODATVM",         "BDCODTIPOIMPPIS",     "BDCODTIPOIMPCOFINS",
    "BDCODTIPOIMPCSLL",  "BDCODTIPOIMPICMS",  "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ", "BDCODTIPOIMPIPI",
    "BDCODTIPOIMPISS",   "BDCODPLANOCONFSN",  "BDCODCONFSN",       "BDCODCONFATVMSN",     "BDVALORVARCAMBIAL",
    "BDVALORPISLP",      "BDVALORCOFINSLP",   "BDORDEMAGRUP"};

// Position of BDTIPOMOV in the rows of SqlContabAgrup: after the settlement columns, BDCONTABAGRUP,
// BDNUMDOCINI, BDTIPLAN and BDIND_OPER.
constexpr size_t cColunaTipoMov = std::size(cColunasBaixa) + 4;

// The transaction text of one settlement not grouped: not made of digits only, so that the
// accounting engine gives it a number of its own (a text of digits is taken as a reserved number).
std::string TransacaoBaixa(const std::string& prTabela, int prEmpresa, int prChave, int prOrdemPar, int prCodPgto) {
  return "baixa " + prTabela + " " + std::to_string(prEmpresa) + "/" + std::to_string(prChave) + "/" +
         std::to_string(prOrdemPar) + "/" + std::to_string(prCodPgto);
}

// The members of grouped posting prOrdem of the company, in the four settlement tables. A column a
// table lacks is read as null.
std::string SqlContabAgrup(TConexaoBanco& c, int prEmpresa, int prOrdem) {
  struct TFonte {
    const char *Pgto, *Par, *Mov, *TipoMov, *NumDoc, *Especie, *Data, *TipLan, *IndOper;
  };
  static const TFonte cFontes[] = {
      {"OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENT", "0", "MOV.BDNUMDOCINI", "MOV.BDESPECIE",
       "MOV.BDDATAEMISSAO", "CAST(NULL AS INTEGER)", "CAST(NULL AS INTEGER)"},
      {"OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAI", "1", "MOV.BDNUMDOCINI", "MOV.BDESPECIE",
       "MOV.BDDATAEMISSAO", "CAST(NULL AS INTEGER)", "CAST(NULL AS INTEGER)"},
      {"OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSER", "IIF(MOV.BDTIPLAN = 0, 2, 3)",
       "MOV.BDNUMDOCINI", "MOV.BDESPECIE", "MOV.BDDATAEMISSAO", "MOV.BDTIPLAN", "CAST(NULL AS INTEGER)"},
      {"OKA_EMP_TMOVF100PARPGTO", "OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVDEMAISDOC_F100",
       "IIF(MOV.BDIND_OPER = 1, 4, 5)", "MOV.BDNUMDOC", "CAST('' AS VARCHAR(10))", "MOV.BDDT_OPER",
       "CAST(NULL AS INTEGER)", "MOV.BDIND_OPER"},
  };
  std::string w = "SELECT DISTINCT X.* FROM (SELECT AGRUP.* FROM (";
  bool wPrimeiro = true;
  for (const auto& f : cFontes) {
    std::vector<std::string> wExiste;
    for (const auto& r : c.ConsultaSQL(std::string("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                   "RDB$RELATION_NAME = '") +
                                       f.Pgto + "'"))
      wExiste.push_back(r[0].AsString());
    if (!wPrimeiro) w += " UNION ALL ";
    wPrimeiro = false;
    w += "SELECT ";
    for (const char* col : cColunasBaixa) {
      if (std::find(wExiste.begin(), wExiste.end(), col) != wExiste.end())
        w += std::string("PGTO.") + col;
      else
        w += std::string(std::string_view(col).starts_with("BDVALOR") ? "CAST(NULL AS NUMERIC(18,4))"
                         : std::string_view(col) == "BDNUMEROCHEQUE" ? "CAST(NULL AS VARCHAR(20))"
                                                                     : "CAST(NULL AS INTEGER)") +
             " AS " + col;
      w += ", ";
    }
    TTextoSQL t;
    t << prEmpresa;
    TTextoSQL o;
    o << prOrdem;
    w += std::string("'TRUE' AS BDCONTABAGRUP, CAST(") + f.NumDoc + " AS VARCHAR(60)) AS BDNUMDOCINI, " + f.TipLan +
         " AS BDTIPLAN, " + f.IndOper + " AS BDIND_OPER, " + f.TipoMov + " AS BDTIPOMOV, " + f.Especie +
         " AS BDESPECIE, " + f.Data + " AS BDDATAVARCAMBIAL, MOV.BDCODTER, TER.BDNOMETER, MOV.BDCODMOEDAS, "
         "PAR.BDPARCELAPAR, PAR.BDDUPLICATAPAR, COALESCE(PGTO.BDNUMEROCHEQUE, PAR.BDCHEQUEPAR) AS BDCHEQUEPAR, "
         "PAR.BDPROMISSPAR, PAR.BDRECIBOPAR, PAR.BDOUTROSPAR FROM " +
         f.Pgto + " PGTO JOIN " + f.Par +
         " PAR ON (PAR.BDCODEMP = PGTO.BDCODEMP AND PAR.BDCHAVE = PGTO.BDCHAVE AND PAR.BDORDEMPAR = "
         "PGTO.BDORDEMPAR) JOIN " +
         f.Mov +
         " MOV ON (MOV.BDCODEMP = PAR.BDCODEMP AND MOV.BDCHAVE = PAR.BDCHAVE) LEFT JOIN VW_TTERCEIRO TER ON "
         "(TER.BDCODTER = MOV.BDCODTER) WHERE PGTO.BDCODEMP = " +
         t.Texto() + " AND PGTO.BDORDEMAGRUP IN(" + o.Texto() + ")";
  }
  return w + ") AGRUP) X ORDER BY X.BDTIPOMOV, X.BDCHAVE, X.BDORDEMPAR, X.BDCODPGTOPAR";
}

// The rural-producer settlement rows of the kind's settlements paid in the period (grouped or
// not), opened in the rural-producer manager of the kind; nullptr for other documents, which have
// none. The posting step finds them among the manager's children by settlement key.
std::unique_ptr<TOKA_EMP_TMOVPRMGR> ProdutorRuralPeriodo(TMovParPgtoMGR& prMgr, int prEmpresa, TDateTime prDataIni,
                                                        TDateTime prDataFim) {
  const TTabelasBaixa t = prMgr.GetTabelas();
  std::unique_ptr<TOKA_EMP_TMOVPRMGR> wPR;
  std::string wTabelaPR;
  if (t.Pagamento == "OKA_EMP_TMOVENTPARPGTO") {
    wPR.reset(TOKA_EMP_TMOVENTPARPGTO_PRMGR::CreateMgr(nullptr, false, false));
    wTabelaPR = TOKA_EMP_TMOVENTPARPGTO_PRMGR::cTabela;
  } else if (t.Pagamento == "OKA_EMP_TMOVSAIPARPGTO") {
    wPR.reset(TOKA_EMP_TMOVSAIPARPGTO_PRMGR::CreateMgr(nullptr, false, false));
    wTabelaPR = TOKA_EMP_TMOVSAIPARPGTO_PRMGR::cTabela;
  } else if (t.Pagamento == "OKA_EMP_TMOVSERPARPGTO") {
    wPR.reset(TOKA_EMP_TMOVSERPARPGTO_PRMGR::CreateMgr(nullptr, false, false));
    wTabelaPR = TOKA_EMP_TMOVSERPARPGTO_PRMGR::cTabela;
  } else {
    return nullptr;
  }
  wPR->SetConexao(&prMgr.Conexao());
  TTextoSQL q(" select parc.* ");
  BaixasDoPeriodo(q, t, t.Lancamento, prEmpresa, prDataIni, prDataFim, false);
  q << " join ";
  q.Identificador(wTabelaPR);
  q << " PARC on (PGTO.bdcodemp = PARC.bdcodemp AND PGTO.bdchave = PARC.bdchave AND pgto.bdordempar = "
       "PARC.bdordempar AND pgto.bdcodpgtopar = parc.bdcodpgtopar)  left outer join vw_tterceiro ter on "
       "(mov.bdcodter = ter.bdcodter) ";
  wPR->CommandText(q.Texto());
  return wPR;
}

}  // namespace movparpgto_recontabiliza

void TMovParPgtoDemDocMGR::BeforeRecontabiliza() {
  FIND_OPER = movparpgto_recontabiliza::InteiroRec(*this, "BDIND_OPER");
}

bool TMovParPgtoMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo, int prEmpresa,
                                   TInconsistencias_KVT* prLista) {
  using namespace movparpgto_recontabiliza;
  TMovParPgto::ReContabiliza(prDataIni, prDataFim, prPlanoNovo, prEmpresa, prLista);
  TInconsistencias_KVT* wListaAntes = FInconsistencias;
  if (prLista) FInconsistencias = prLista;
  TInconsistencias_KVT* wLista = GetInconsistencias();
  const int wErros = wLista->CountErros();
  std::unique_ptr<TGORT_BASE_TINTCONFCONTASONLINEMGR> wConvPropria;
  TGORT_BASE_TINTCONFCONTASONLINEMGR* wConv = FConfiguracaoDePara;
  if (!wConv) {
    wConvPropria = std::make_unique<TGORT_BASE_TINTCONFCONTASONLINEMGR>(nullptr, &Conexao());
    wConv = wConvPropria.get();
  }
  std::vector<int> wMoedas;
  {
    TTextoSQL s("SELECT BDCODMOE FROM QNAB_EMP_TPREPVARCAMBIAL WHERE BDCODEMP = ");
    s << prEmpresa;
    for (const auto& r : Conexao().ConsultaSQL(s.Texto())) wMoedas.push_back(static_cast<int>(r[0].AsInt64Def()));
  }

  // One settlement row of manager m (positioned on it) posted again.
  const auto wPosta = [&](TMovParPgtoMGR& m) {
    const std::string_view c = m.ClassName();
    const bool wDemDoc = c == "TMovParPgtoDemDocMGR";
    const int wChave = InteiroRec(m, "BDCHAVE");
    if (!wDemDoc) m.SetCodNaturezaBaixaManual(InteiroRec(m, "BDCODNAT"));
    m.SetChave(wChave);
    m.SetOrdemPar(InteiroRec(m, "BDORDEMPAR"));
    m.SetNrDoc(Variant(m.CampoTexto("BDNUMDOCINI")));
    m.SetNUMDOCINI_MGR(m.CampoTexto("BDNUMDOCINI"));
    m.SetCODTER_MGR(InteiroRec(m, "BDCODTER"));
    m.SetNOMETER_MGR(m.CampoTexto("BDNOMETER"));
    m.SetESPECIE_MGR(m.CampoTexto("BDESPECIE"));
    m.SetNUMEROCHEQUE_MGR(m.CampoTexto("BDCHEQUEPAR"));
    m.SetCODEMP_MGR(Variant(InteiroRec(m, "BDCODEMP")));
    m.SetCHAVE_MGR(Variant(wChave));
    m.SetDataProvisao(m.CampoData("BDDATAVARCAMBIAL"));
    m.SetEstornaProcVarCambial();
    const int wMoeda = InteiroRec(m, "BDCODMOEDAS");
    if (wMoeda != 0 && std::find(wMoedas.begin(), wMoedas.end(), wMoeda) == wMoedas.end())
      wLista->Add_Atencao("Não foi encontrada preparação de variação cambial para a moeda " + std::to_string(wMoeda));
    m.BeforeRecontabiliza();
    if (c == "TMovParPgtoEntMGR")
      m.SetTIPOMOVIMENTO_MGR(tmEntradas);
    else if (c == "TMovParPgtoSaiMGR")
      m.SetTIPOMOVIMENTO_MGR(tmSaidas);
    else if (c == "TMovParPgtoSerMGR")
      m.SetTIPOMOVIMENTO_MGR(InteiroRec(m, "BDTIPLAN") == 1 ? tmServicoRecebidos : tmServicoEmitidos);
    else
      m.SetTIPOMOVIMENTO_MGR(InteiroRec(m, "BDIND_OPER") == 1 ? tmDemDocOpAqui : tmDemDocOpRec);
    m.SetTIPOMOVIMENTOPAGAMENTO_MGR(InteiroRec(m, "BDPARCELAPAR") != 0 ? tmpBaixaParcela : tmpEntradaParcela);
    m.SetTIPOBAIXA_MGR(m.GetTipoBaixaParcela());
    m.SetParcelaReferencia(&m);  // the row carries its installment's number (0: down payment)
    m.SetArrayComplementoHistorico();
    // The exchange answers the configuration of the new plan; its accounts are read by that key.
    const TDateTime wDataPgto = m.CampoData("BDDATAPGTOPAR");
    const TConf_Online_Lista wNova = wConv->GetConfiguracaoDePara(InteiroRec(m, "BDCODPLANOONLINE"),
                                                                  InteiroRec(m, "BDCHAVECONFONLINE"), wDataPgto);
    TConf_Online_Lista wContas;
    if (wNova.wChave > 0) wContas = m.GetConfiguracaoPorChave(wNova.wPlanoOnline, wNova.wChave, wDataPgto);
    m.SetContas(&wContas);
    m.SetConfiguracaoDePara(wConv);
    m.SetTrocaPlanoContas(wLista, m.GetTabelas().Pagamento);
    m.GetInsertsOnline(true);
    if (m.GetEstornaProcVarCambial().Value != 0 && wMoeda != 0) m.ExecutaEstornoProcVarCambial();
    m.SetContas(nullptr);
    m.SetParcelaReferencia(nullptr);
    m.LimparArrayCompHistorico();
  };

  std::unique_ptr<TOKA_EMP_TMOVPRMGR> wPR;
  const std::string wTransacaoAntes = GetTransacao();
  try {
    // Grouped postings: every member by the manager of its kind, the bank side on the last.
    if (FContabAgrupada) {
      for (const int wOrdem : FListaOrdemAgrup) {
        const std::string wSQL = SqlContabAgrup(Conexao(), prEmpresa, wOrdem);
        const auto wLinhas = Conexao().ConsultaSQL(wSQL);
        // The group's bank side: what its members pay or receive through the bank, by books.
        TBancoAgrupado wBanco;
        std::vector<TMovParPgtoMGR*> wMembros;
        std::string wTransacao;
        // The member's postings join this manager's queue, which the re-accounting runs.
        auto wPassaFila = [this](TMovParPgtoMGR& prMembro) {
          if (TContabilizacaoMGR* wMc = prMembro.GetContabilizacao()) {
            for (const auto& s : wMc->GetInsert_Adicional()) Criar_Contabilizacao(100)->AddInsert_Adicional(s);
            wMc->LimpaInsert_Adicional();
          }
        };
        for (size_t i = 0; i < wLinhas.size(); ++i) {
          TMovParPgtoMGR* wMembro = nullptr;
          switch (TipoMovimentoDoTipoMov(static_cast<int>(wLinhas[i][cColunaTipoMov].AsInt64Def()))) {
            case tmEntradas: wMembro = TMovParPgtoEntMGR::CreateMgr(this, false); break;
            case tmSaidas: wMembro = TMovParPgtoSaiMGR::CreateMgr(this, false); break;
            case tmServicoEmitidos:
            case tmServicoRecebidos: wMembro = TMovParPgtoSerMGR::CreateMgr(this, false); break;
            default: wMembro = TMovParPgtoDemDocMGR::CreateMgr(this, false); break;
          }
          wMembro->SetConexao(&Conexao());
          wMembro->CommandText(wSQL);
          wMembro->SetRecNo(static_cast<int>(i) + 1);
          wMembro->SetInconsistencias(wLista);
          wMembro->SetContabAgrupada(true);
          wMembro->SetUltimaParcela(i + 1 == wLinhas.size());
          wMembro->SetBancoAgrupado(&wBanco);
          wMembros.push_back(wMembro);
          wMembro->SetOrdemAgrupAux(wOrdem);
          if (i == 0) wTransacao = std::to_string(Criar_Contabilizacao(100)->GetChaveTransacao(prEmpresa, 1));
          wMembro->SetTransacao(wTransacao);
          wPosta(*wMembro);
          wPassaFila(*wMembro);
        }
        // The group's last member posted no bank side of its own kind (an additional amount, a
        // settlement without postings): the side goes with the last member that added to it.
        if (!wBanco.Vazio() && wBanco.Escritor) {
          wBanco.Escritor->PostaBancoAgrupado(wBanco);
          wPassaFila(*wBanco.Escritor);
        }
        for (TMovParPgtoMGR* m : wMembros) m->SetBancoAgrupado(nullptr);
      }
      FContabAgrupada = false;
    }

    // Settlements not grouped, with the rural-producer data of the period beside them.
    wPR = ProdutorRuralPeriodo(*this, prEmpresa, prDataIni, prDataFim);
    if (wPR) AddAggregateDAO(wPR.get());
    const TTabelasBaixa t = GetTabelas();
    const bool wDemDoc = ClassName() == "TMovParPgtoDemDocMGR";
    const bool wSer = ClassName() == "TMovParPgtoSerMGR";
    TTextoSQL q(" select pgto.* ");
    q << (wDemDoc ? TTextoSQL(" ,mov.BDNUMDOC bdnumdocini,mov.bdind_oper, '' BDESPECIE ")
          : wSer  ? TTextoSQL(" ,mov.bdnumdocini,mov.BDTIPLAN, mov.BDESPECIE ")
                  : TTextoSQL(" ,mov.bdnumdocini, mov.BDESPECIE "));
    q << (wDemDoc ? TTextoSQL(" , mov.BDDT_OPER as BDDATAVARCAMBIAL") : TTextoSQL(" , mov.BDDATAEMISSAO as BDDATAVARCAMBIAL"));
    q << " , mov.bdcodter, ter.bdnometer, mov.BDCODMOEDAS, par.BDPARCELAPAR, par.bdDUPLICATAPAR  , "
         "coalesce(pgto.bdNUMEROCHEQUE, par.bdCHEQUEPAR) bdCHEQUEPAR , par.bdPROMISSPAR , par.bdRECIBOPAR , "
         "par.bdOUTROSPAR ";
    BaixasDoPeriodo(q, t, wDemDoc ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : t.Lancamento, prEmpresa, prDataIni,
                    prDataFim, true);
    q << " left outer join vw_tterceiro ter on (mov.bdcodter = ter.bdcodter) order by pgto.bdchave, "
         "pgto.bdordempar, pgto.bdcodpgtopar";
    CommandText(q.Texto());
    // One settlement is one accounting transaction, as when it is saved: the run queues every
    // settlement in one accounting object, so each gets a transaction text of its own (the engine
    // draws its number with the settlement's first posting).
    for (First(); !Eof(); Next()) {
      SetTransacao(TransacaoBaixa(t.Pagamento, InteiroRec(*this, "BDCODEMP"), InteiroRec(*this, "BDCHAVE"),
                                  InteiroRec(*this, "BDORDEMPAR"), InteiroRec(*this, "BDCODPGTOPAR")));
      wPosta(*this);
    }
  } catch (...) {
    if (wPR) RemoveAggregateDAO(wPR.get());
    FInconsistencias = wListaAntes;
    FContabAgrupada = false;
    SetTransacao(wTransacaoAntes);
    throw;
  }
  if (wPR) RemoveAggregateDAO(wPR.get());
  FInconsistencias = wListaAntes;
  SetTransacao(wTransacaoAntes);
  return wLista->CountErros() == wErros;
}

}  // namespace escrita
