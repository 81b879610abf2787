// The SQL value expressions of the plan manager: what a matched plan row makes of each rate, base,
// value, CST, nature and code of the stored rows of a period run, written as expressions the
// database evaluates for each row of the run's UPDATE and INSERT ... SELECT statements. They follow
// the action value resolvers (same modes, same rounding rule of the company).

#include <algorithm>
#include <string>
#include <vector>

#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_ {

std::string PalavraSql(TImpostoTroca prImposto) { return UpperCase(std::string(TokenImpostoTroca(prImposto))); }

// The word of the registry, NCM and CST columns (the ICMS word for the three adjustment records).
std::string PalavraAuxiliarSql(TImpostoTroca prImposto) {
  if (prImposto == tiICMSC197 || prImposto == tiICMSD197 || prImposto == tiICMSC597) return PalavraSql(tiICMS);
  const std::string_view c = TokenCurtoImpostoTroca(prImposto);
  return UpperCase(c.empty() ? PalavraSql(prImposto) : std::string(c));
}

bool EhISSSql(TImpostoTroca prImposto) { return prImposto == tiISS || prImposto == tiRetISS; }

bool ReduzBase(TImpostoTroca prImposto) {
  return prImposto == tiICMS || prImposto == tiPIS || prImposto == tiCofins || prImposto == tiRETINSS;
}

// The registry and NCM columns an expression may read: the company's product registry
// (TCADPRO_VINC) and the NCM table. A column a rule would name outside this list is not read: the
// stored row keeps its value.
struct TColunaCadastro {
  const char* Tabela;
  const char* Coluna;
};

constexpr TColunaCadastro cColunasCadastro[] = {
    {"TCADPRO_VINC", "BDALIQICMS"},     {"TCADPRO_VINC", "BDALIQICMSST"},   {"TCADPRO_VINC", "BDALIQIPI"},
    {"TCADPRO_VINC", "BDALIQPIS"},      {"TCADPRO_VINC", "BDALIQCOF"},      {"TCADPRO_VINC", "BDALIQPISENT"},
    {"TCADPRO_VINC", "BDALIQCOFENT"},   {"TCADPRO_VINC", "BDCODCSTICMS"},   {"TCADPRO_VINC", "BDCODCSTIPIENT"},
    {"TCADPRO_VINC", "BDCODCSTIPISAI"}, {"TCADPRO_VINC", "BDCODCSTPISENT"}, {"TCADPRO_VINC", "BDCODCSTPISSAI"},
    {"TCADPRO_VINC", "BDCODCSTCOFENT"}, {"TCADPRO_VINC", "BDCODCSTCOFSAI"}, {"TNCM", "BDALIQICMS"},
    {"TNCM", "BDALIQICMSST"},           {"TNCM", "BDALIQIPI"},              {"TNCM", "BDALIQPISLR"},
    {"TNCM", "BDALIQPISLP"},            {"TNCM", "BDALIQCOFLR"},            {"TNCM", "BDALIQCOFLP"},
    {"TNCM", "BDCODCSTICMS"},           {"TNCM", "BDCODCSTIPIENT"},         {"TNCM", "BDCODCSTIPISAI"},
    {"TNCM", "BDCODCSTPISENT"},         {"TNCM", "BDCODCSTPISSAI"},         {"TNCM", "BDCODCSTCOFENT"},
    {"TNCM", "BDCODCSTCOFSAI"},
};

bool ColunaCadastroConhecida(const char* prTabela, const std::string& prColuna) {
  return std::any_of(std::begin(cColunasCadastro), std::end(cColunasCadastro), [&](const TColunaCadastro& c) {
    return std::string_view(c.Tabela) == prTabela && prColuna == c.Coluna;
  });
}

// alias.column, or the column alone without an alias; names that are not plain SQL names raise.
TTextoSQL Coluna(const std::string& prApelido, const std::string& prColuna) {
  TTextoSQL w;
  if (!prApelido.empty()) w.Identificador(prApelido) << ".";
  w.Identificador(prColuna);
  return w;
}

TTextoSQL Numero(Currency prValor) {
  TTextoSQL w;
  w << prValor;
  return w;
}

TTextoSQL Inteiro(int prValor) {
  TTextoSQL w;
  w << prValor;
  return w;
}

bool EhZero(const TTextoSQL& prTexto) { return prTexto.Texto() == "0"; }

TTextoSQL ValorZero() { return TTextoSQL("cast(0 as numeric(15,2))"); }

// A registry value of the stored row's product, else the stored column.
TTextoSQL DoCadastro(const std::string& prColunaCadastro, const std::string& prApelido, const std::string& prCampo) {
  TTextoSQL w("(coalesce((select prod.");
  w.Identificador(prColunaCadastro) << " from TCADPRO_VINC prod where prod.bdcodemp = " << Coluna(prApelido, "bdcodemp")
                                    << " and prod.bdcodprod = " << Coluna(prApelido, "bdcodprod") << "), "
                                    << Coluna(prApelido, prCampo) << "))";
  return w;
}

// An NCM value of the registry row of the stored row's product, else the stored column.
TTextoSQL DoNCM(const std::string& prColunaNCM, const std::string& prApelido, const std::string& prCampo) {
  TTextoSQL w("(coalesce((select first 1 ncm.");
  w.Identificador(prColunaNCM)
      << " from tcadpro_vinc P left outer join tncm ncm on (ncm.bdncmprod = p.bdncmprod) where P.bdcodprod = "
      << Coluna(prApelido, "bdcodprod") << " and P.BDCODEMP = " << Coluna(prApelido, "BDCODEMP") << "), "
      << Coluna(prApelido, prCampo) << "))";
  return w;
}

// B x R at two decimals: cut or rounded; prPorUnidade: R is an amount per unit, not a percentage.
TTextoSQL Produto(const TTextoSQL& prBase, const TTextoSQL& prAliquota, bool prPorUnidade, bool prCorta) {
  TTextoSQL r("(");
  r << prAliquota;
  if (!prPorUnidade) r << " / 100.00";
  r << ")";
  TTextoSQL w;
  if (prCorta)
    w << "(trunc((" << prBase << " * " << r << "),2)) ";
  else
    w << "(cast(" << prBase << " * " << r << " as numeric(15,2))) ";
  return w;
}

// The side of the stored entries: the tables of entries or of exits.
bool Entrada(TTipoLancTroca prTipoLan) { return prTipoLan == tltEntradas; }

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_;

std::vector<std::string> TOKA_BASE_TPLANOACOESTROCAMGR::ColunasExpressoesSql() {
  std::vector<std::string> w;
  for (const auto& c : cColunasCadastro) w.push_back(std::string(c.Tabela) + "." + c.Coluna);
  return w;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::PosicionaAcoesSql(int prChaveAcoes) {
  if (!FDAOAcoesExistentes || FDAOAcoesExistentes->IsEmpty() || FDAOAcoesExistentes->GetCHAVE() != prChaveAcoes)
    PosicionaAcoes(prChaveAcoes, nullptr);
}

TOKA_BASE_TSOMABCMGR* TOKA_BASE_TPLANOACOESTROCAMGR::SomasBC() {
  if (FDAOSomaBC) return FDAOSomaBC;
  // Without a consultation list the manager reads the sum rows itself.
  if (!FSomaBCPropria) {
    FSomaBCPropria = TOKA_BASE_TSOMABCMGR::CreateMgr(this, false, false);
    FSomaBCPropria->CommandText(TOKA_BASE_TSOMABCMGR::GetSQLSomaBCExistentes(0, {}));
  }
  return FSomaBCPropria;
}

TOKA_BASE_TSUBTRACAOBCMGR* TOKA_BASE_TPLANOACOESTROCAMGR::SubtracoesBC() {
  if (FDAOSubtracaoBC) return FDAOSubtracaoBC;
  if (!FSubtracaoBCPropria) {
    FSubtracaoBCPropria = TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(this, false, false);
    FSubtracaoBCPropria->CommandText(TOKA_BASE_TSUBTRACAOBCMGR::GetSQLSubtracaoBCExistentes(0, {}));
  }
  return FSubtracaoBCPropria;
}

// ---- rate

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetAliquotaSql(int prChaveAcoes, TImpostoTroca prImposto,
                                                         TTipoLancTroca prTipoLan, int prFormaTributacao,
                                                         const std::string& prFieldName,
                                                         const std::string& prApelidoTabela, bool prInsert,
                                                         bool prLevarVazio) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const std::string wPalavra = PalavraSql(prImposto);
  std::string wAux = PalavraAuxiliarSql(prImposto);
  if ((prTipoLan == tltEntradas || prTipoLan == tltServRec) && wAux != "ICMS" && wAux != "IPI" && wAux != "ICMSST" &&
      wAux != "ICMSSTRET" && wAux != "ICMSEFETIVO" && wAux != "ICMSMONOFASICO")
    wAux += "ENT";
  const int wModo = GetAcaoAliquota(prImposto);

  TTextoSQL w;
  if (prImposto == tiFCPOP) {
    if (wModo == 1)
      w << "0";
    else if (wModo == 2)
      w = Numero(CampoAcao("BDALIQFCPOP").AsCurrency());
  } else {
    switch (wModo) {
      case 1:
        if (EhISSSql(prImposto)) {
          w << "(COALESCE((SELECT atv.bdALIQATVM FROM TATVMUNICIPAL atv WHERE atv.bdCODATVM = "
            << Coluna(prApelidoTabela, "bdCODATVM") << "), 0)) ";
        } else if (!prFieldName.empty()) {
          const std::string c = "BDALIQ" + wAux;
          w = ColunaCadastroConhecida("TCADPRO_VINC", c) ? DoCadastro(c, prApelidoTabela, prFieldName)
                                                         : Coluna(prApelidoTabela, prFieldName);
        }
        break;
      case 2:
        if (!prFieldName.empty()) {
          std::string c = "BDALIQ" + wAux;
          if (prImposto == tiPIS || prImposto == tiCofins)
            c = "BDALIQ" + wPalavra.substr(0, 3) + (prFormaTributacao == 2 ? "LR" : "LP");
          w = ColunaCadastroConhecida("TNCM", c) ? DoNCM(c, prApelidoTabela, prFieldName)
                                                 : Coluna(prApelidoTabela, prFieldName);
        }
        break;
      case 3: w << "0"; break;
      case 4:
      case 5: w = Numero(CampoAcao("BDALIQ" + wPalavra).AsCurrency()); break;
      default: break;
    }
  }
  if (prInsert && (!prLevarVazio || !w.Vazio())) {
    TTextoSQL c("cast(");
    if (w.Vazio())
      c << "0";
    else
      c << w;
    c << " as numeric(15,4))";
    w = c;
  }
  return w;
}

// ---- value

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetValorSql(
    int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan, bool prBCTrocada,
    const TValoresCalcBCSql* prValoresCalcBCSql, int prFormaTributacao, const std::string& prFieldVlr,
    const std::string& prFieldBC, const std::string& prFieldAliq, const std::string& prApelidoTabela,
    bool prAcaoItemLanc, const TTextoSQL& prSqlPrefixo, const TTextoSQL& prSqlSufixo, bool prInsert,
    TSomaFrete prSomaFrete, TComponent* prDadosScriptLanc, bool prIgnoraBCxAliq) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const std::string wPalavra = PalavraSql(prImposto);
  const int wModo = CampoAcao("BDVALOR" + wPalavra + "ACAO").AsInteger();

  auto wAliquota = [&] {
    TTextoSQL r = GetAliquotaSql(prChaveAcoes, prImposto, prTipoLan, prFormaTributacao,
                                 prAcaoItemLanc ? std::string() : prFieldAliq, prApelidoTabela, prInsert, false);
    if (r.Vazio()) r = prFieldAliq.empty() ? TTextoSQL("0") : Coluna(prApelidoTabela, prFieldAliq);
    return r;
  };
  auto wBase = [&] {
    if (!prBCTrocada) return prInsert ? ValorZero() : Coluna(prApelidoTabela, prFieldBC);
    TTextoSQL b = GetBaseCalcSql(prChaveAcoes, prImposto, prTipoLan, prValoresCalcBCSql, prFormaTributacao, prFieldBC,
                                 prFieldVlr, prFieldAliq, prApelidoTabela, prAcaoItemLanc, prSqlPrefixo, prSqlSufixo,
                                 false, prSomaFrete, nullptr, false);
    return b.Vazio() ? Coluna(prApelidoTabela, prFieldBC) : b;
  };
  const bool wCorta = GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO");

  TTextoSQL w;
  switch (wModo) {
    case 0:
      if (prInsert)
        w << "0";
      else if (!prBCTrocada)
        w = Coluna(prApelidoTabela, prFieldVlr);
      break;
    case 1: w << "0"; break;
    case 2: {
      if (prAcaoItemLanc &&
          (prImposto == tiIPI ||
           (prIgnoraBCxAliq && ((prImposto == tiPIS && CampoAcao("BDBCPISACAO").AsInteger() == 0) ||
                                (prImposto == tiCofins && CampoAcao("BDBCCOFINSACAO").AsInteger() == 0)))))
        return {};
      const bool wPorUnidade = CampoAcao("BDALIQ" + wPalavra + "ACAO").AsInteger() == 5;
      // The rate first: it moves nothing, but the base may read the composed base's rows.
      const TTextoSQL r = wAliquota();
      w = Produto(wBase(), r, wPorUnidade, wCorta);
      break;
    }
    case 3:
      if (wPalavra == "ICMSMONOFASICO") {
        const TTextoSQL r = wAliquota();
        w = Produto(wBase(), r, true, wCorta);
      } else {
        w << "0";
      }
      break;
    default: break;
  }

  // Withheld and not-taxed amounts change only when the row clears them.
  const std::string wVlr = UpperCase(prFieldVlr);
  if ((wVlr == "BDIMPRETSP" || wVlr == "BDBCFCPRETIDO" || wVlr == "BDALIQFCPRETIDO" || wVlr == "BDFCPRETIDO" ||
       (prTipoLan == tltEntradas && (wVlr == "BDVALNTRIBST" || wVlr == "BDICMSRETENT"))) &&
      wModo != 3)
    w = TTextoSQL();
  if (prInsert && (w.Vazio() || EhZero(w))) w = ValorZero();

  // The value of a reduced base, recomputed from the (reduced) base and the stored rate.
  // (Not for a row without a rate column of its own: there is no stored rate to apply.)
  if (ReduzBase(prImposto) && wModo != 1 && wModo != 2 && w.Vazio() && !prFieldAliq.empty() &&
      CampoAcao("BDALIQREDBC" + wPalavra).AsCurrency() > Currency()) {
    TTextoSQL b;
    if (auto* p = dynamic_cast<TDadosScriptLancProduto*>(prDadosScriptLanc))
      b = p->FBCICMS;
    else if (auto* i = dynamic_cast<TDadosScriptItemLancamento*>(prDadosScriptLanc))
      b = i->FBaseICMS;
    if (b.Vazio()) b = Coluna(prApelidoTabela, prFieldBC);
    w << "CAST(((" << b << "*" << Coluna(prApelidoTabela, prFieldAliq) << ")/100) as NUMERIC(15,2))";
  }
  return w;
}

// ---- base

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetBaseCalcSql(
    int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan, const TValoresCalcBCSql* prValoresCalcBCSql,
    int prFormaTributacao, const std::string& prFieldBC, const std::string& prFieldVlr, const std::string& prFieldAliq,
    const std::string& prApelidoTabela, bool prAcaoItemLanc, const TTextoSQL& prSqlPrefixo,
    const TTextoSQL& prSqlSufixo, bool prInsert, TSomaFrete prSomaFrete, TComponent* prDadosScriptLanc,
    bool prLevarVazio) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const std::string wPalavra = PalavraSql(prImposto);
  const int wModo = CampoAcao("BDBC" + wPalavra + "ACAO").AsInteger();

  TTextoSQL w;
  switch (wModo) {
    case 1: w << "0"; break;
    case 2: {
      TTextoSQL v = GetValorSql(prChaveAcoes, prImposto, prTipoLan, false, prValoresCalcBCSql, prFormaTributacao,
                                prFieldVlr, prFieldBC, prFieldAliq, prApelidoTabela, false, {}, {}, false, tsfNenhum,
                                nullptr, false);
      // A value the row keeps as it is: the stored value.
      if (v.Vazio()) v = Coluna(prApelidoTabela, prFieldVlr);
      TTextoSQL r = GetAliquotaSql(prChaveAcoes, prImposto, prTipoLan, prFormaTributacao,
                                   prAcaoItemLanc ? std::string() : prFieldAliq, prApelidoTabela, false, false);
      // Without a rate column (a register row summing its items) a kept rate reads as 0, as in the
      // value expression.
      if (r.Vazio()) r = prFieldAliq.empty() ? TTextoSQL("0") : Coluna(prApelidoTabela, prFieldAliq);
      w << "IIF(COALESCE(" << r << ",0) = 0, 0, ((" << v << " / " << r << ")*";
      if (prInsert)
        w << "cast(100 as numeric(15,2))))";
      else
        w << "100.00))";
      break;
    }
    case 3:
      w = BaseCompostaSql(prChaveAcoes, prImposto, prTipoLan, prValoresCalcBCSql, prFieldBC, prApelidoTabela,
                          prSqlPrefixo, prSqlSufixo, prSomaFrete);
      break;
    default: break;
  }
  if (prInsert && ((w.Vazio() && !prLevarVazio) || EhZero(w))) w = ValorZero();

  if (ReduzBase(prImposto) && wModo != 1) {
    const Currency wReducao = CampoAcao("BDALIQREDBC" + wPalavra).AsCurrency();
    if (wReducao > Currency()) {
      const TTextoSQL p = Numero(wReducao);
      if (prImposto == tiICMS) {
        if (auto* s = dynamic_cast<TDadosScriptLancProduto*>(prDadosScriptLanc))
          s->SetREDBCICMS(p);
        else if (auto* i = dynamic_cast<TDadosScriptItemLancamento*>(prDadosScriptLanc))
          i->SetRedBaseICMS(p);
      }
      // The reduced base at two decimals by the company's rule, as the import side has it.
      const TTextoSQL b = w.Vazio() ? Coluna(prApelidoTabela, prFieldBC) : w;
      const bool wCorta = GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO");
      w = TTextoSQL(wCorta ? TTextoSQL::TTrecho("TRUNC((") : TTextoSQL::TTrecho("CAST(("));
      if (prImposto == tiRETINSS)
        w << b << ") - (cast(((" << b << ") * " << p << ") as numeric(15, 3)) / 100)";
      else
        w << b << ") - (((" << b << ") * " << p << ") / 100)";
      if (wCorta)
        w << ", 2)";
      else
        w << " as NUMERIC(15, 2))";
    }
  }
  return w;
}

// ---- composed base

namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_ {

bool Marcada(TDAOFactory* prLinha, bool prAchou, const std::string& prColuna) {
  if (!prAchou) return false;
  TField* f = prLinha->FindField(prColuna);
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}

// The part of "alias.column" after (prDepois) or before its point.
std::string ParteDoCampo(const std::string& prCampo, bool prDepois) {
  const auto p = prCampo.find('.');
  if (p == std::string::npos) return prDepois ? prCampo : std::string();
  return prDepois ? prCampo.substr(p + 1) : prCampo.substr(0, p);
}

// The tables of the side of the stored row: "ENT" for entries, "SAI" otherwise.
TTextoSQL::TTrecho TabelaProdutos(TTipoLancTroca t) {
  return Entrada(t) ? TTextoSQL::TTrecho("OKA_EMP_TMOVPROENT") : TTextoSQL::TTrecho("OKA_EMP_TMOVPROSAI");
}

// The sum of one column of the document's product lines, named after the column (prAgrupa: the
// adjustment-record filter of the product, or of the rate when the row has no product).
TTextoSQL SomaDocumento(const std::string& prCampo, const std::string& prApelido, TTipoLancTroca prTipoLan,
                        int prFiltroProduto, bool prAgrupa) {
  const std::string c = ParteDoCampo(prCampo, true);
  TTextoSQL w("(select SUM(pro.");
  w.Identificador(c) << ") ";
  w.Identificador(c) << " from " << TabelaProdutos(prTipoLan) << " pro where pro.BDCODEMP = "
                     << Coluna(prApelido, "BDCODEMP") << " and pro.BDCHAVE = " << Coluna(prApelido, "BDCHAVE");
  if (prFiltroProduto == 1) {
    if (prAgrupa) {
      w << " and (pro.BDCODPROD = " << Coluna(prApelido, "BDCODPROD") << " or (" << Coluna(prApelido, "BDCODPROD")
        << " is null and pro.BDALIQICMS = " << Coluna(prApelido, "BDALIQICMS") << " and exists (select 1 from "
        << (Entrada(prTipoLan) ? TTextoSQL::TTrecho("OKA_EMP_TMOVENTVINCC197")
                               : TTextoSQL::TTrecho("OKA_EMP_TMOVSAIVINCC197"))
        << " v where v.BDCODEMP = pro.BDCODEMP and v.BDCHAVE = pro.BDCHAVE and v.BDORDEM = pro.BDORDEM and "
           "v.BDORDEMPRO = pro.BDORDEMPRO)))";
    } else {
      w << " and PRO.BDCODPROD = " << Coluna(prApelido, "BDCODPROD");
    }
  }
  w << ")";
  return w;
}

// The ISS of the service item, apportioned to the line by its share of the item's value.
TTextoSQL ISSRateado(const std::string& prColuna, const std::string& prApelido) {
  TTextoSQL wItem(" from OKA_EMP_TMOVSERITENS si where si.bdCODEMP = ");
  wItem << Coluna(prApelido, "bdCODEMP") << " and si.bdCHAVE = " << Coluna(prApelido, "bdCHAVE")
        << " and si.bdORDEM = " << Coluna(prApelido, "bdORDEM") << ")";
  TTextoSQL w("(cast(cast(coalesce((select si.");
  // An item value of 0 divides by 1, as a missing one does.
  w.Identificador(prColuna) << wItem << ", 0) as NUMERIC(15,4)) * cast(coalesce(" << Coluna(prApelido, "BDVL_ITEM")
                            << ", 0) / coalesce((select nullif(si.BDVLRCONTAB, 0)" << wItem
                            << ", 1) as NUMERIC(15,4)) as NUMERIC(15,2)))";
  return w;
}

// The original ICMS (or IPI) of an entry's product line.
TTextoSQL OriginalEntrada(TTextoSQL::TTrecho prColuna, const std::string& prApelido) {
  TTextoSQL w("COALESCE((select SUM(ORI.");
  w << prColuna << ") from OKA_EMP_TMOVPROENTIMPORI ORI where ORI.BDCODEMP = " << Coluna(prApelido, "BDCODEMP")
    << " and ORI.BDCHAVE = " << Coluna(prApelido, "BDCHAVE") << " and ORI.BDORDEMPROORIG = "
    << Coluna(prApelido, "BDORDEMPRO") << "), (select SUM(ORI." << prColuna
    << ") from OKA_EMP_TMOVPROENTIMPORI ORI where ORI.BDCODEMP = " << Coluna(prApelido, "BDCODEMP")
    << " and ORI.BDCHAVE = " << Coluna(prApelido, "BDCHAVE") << " and ORI.BDCODPROD = "
    << Coluna(prApelido, "BDCODPROD") << " and ORI.BDORDEMHIST = " << Coluna(prApelido, "BDORDEMPRO") << "), 0)";
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::FreteSql(const TTextoSQL& prCampo, const std::string& prApelidoTabela,
                                                   TTipoLancTroca prTipoLan, TSomaFrete prSomaFrete) {
  const bool wEntrada = Entrada(prTipoLan);
  if (prSomaFrete == tsfProduto) {
    if (prTipoLan == tltEntradas && !FCalculouFreteEntrada) {
      AddScriptFrete(tltEntradas);
      FCalculouFreteEntrada = true;
    } else if (prTipoLan == tltSaidas && !FCalculouFreteSaida) {
      AddScriptFrete(tltSaidas);
      FCalculouFreteSaida = true;
    }
    TTextoSQL w("(case when coalesce(");
    w << prCampo
      << ", 0) = 0 then coalesce((select cast(fr.BDVLRFRETE * (case when fr.BDVLRTOTAL = 0 then 0 else "
      << Coluna(prApelidoTabela, "BDVLRITEM") << " / fr.BDVLRTOTAL end) as NUMERIC(15,2)) from "
      << (wEntrada ? TTextoSQL::TTrecho("TMP_OKA_EMP_TMOVENTFRETE_TEMP")
                   : TTextoSQL::TTrecho("TMP_OKA_EMP_TMOVSAIFRETE_TEMP"))
      << " fr where fr.bdcodemp = " << Coluna(prApelidoTabela, "bdcodemp")
      << " and fr.bdchave = " << Coluna(prApelidoTabela, "bdchave") << " and fr.bdsessao = " << GetSessaoImp()
      << "), 0) else " << prCampo << " end)";
    return w;
  }
  // The document's freight (C100, plus the transport complements of an exit).
  TTextoSQL wFrete("(coalesce(c100.bdvlrfrete, 0)");
  if (!wEntrada) wFrete << " + coalesce(d130.bdvlrtotalfrete, 0)";
  wFrete << ")";
  TTextoSQL w("(select ");
  if (prSomaFrete == tsfSped) {
    // Apportioned by the line's share of the document, taken in whole percent (the division keeps
    // its decimals: the base rounds or cuts them).
    w << "cast(" << wFrete << " * (cast((case when m.bdvalornota = 0 then 0 else "
      << Coluna(prApelidoTabela, "bdvlrcontab") << " / m.bdvalornota end) as NUMERIC(15,2)) * 100) as NUMERIC(15,2)) / 100.00";
  } else {
    w << wFrete;
  }
  w << " from " << (wEntrada ? TTextoSQL::TTrecho("OKA_EMP_TMOVENT") : TTextoSQL::TTrecho("OKA_EMP_TMOVSAI"))
    << " m left outer join " << (wEntrada ? TTextoSQL::TTrecho("OKA_EMP_TC100ENT") : TTextoSQL::TTrecho("OKA_EMP_TC100SAI"))
    << " c100 on (c100.bdcodemp = m.bdcodemp and c100.bdchave = m.bdchave) ";
  if (!wEntrada)
    w << "left outer join (" << SQLJoinD130() << ") d130 on (d130.bdcodemp = m.bdcodemp and d130.bdchave = m.bdchave) ";
  w << "where m.bdcodemp = " << Coluna(prApelidoTabela, "bdcodemp") << " and m.bdchave = "
    << Coluna(prApelidoTabela, "bdchave") << ")";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::DifalSql(const std::string& prApelidoTabela, TTipoLancTroca prTipoLan,
                                                   TSomaFrete prSomaFrete) {
  const bool wEntrada = Entrada(prTipoLan);
  if (prSomaFrete == tsfProduto) {
    if (wEntrada && !FCalculouDifalEntrada) {
      AddScriptIcmsDifal(tltEntradas);
      FCalculouDifalEntrada = true;
    } else if (prTipoLan == tltSaidas && !FCalculouDifalSaida) {
      AddScriptIcmsDifal(tltSaidas);
      FCalculouDifalSaida = true;
    }
    TTextoSQL w("coalesce((select cast(dif.bdVLRICMSDIFALPROD as DM_NUMERIC_15_2) from ");
    w << (wEntrada ? TTextoSQL::TTrecho("TMP_OKA_EMP_TMOVENTICMSDIFAL_TEMP")
                   : TTextoSQL::TTrecho("TMP_OKA_EMP_TMOVSAIICMSDIFAL_TEMP"))
      << " dif where dif.BDCODEMP = " << Coluna(prApelidoTabela, "BDCODEMP")
      << " and dif.BDCHAVE = " << Coluna(prApelidoTabela, "BDCHAVE")
      << " and dif.BDORDEM = " << Coluna(prApelidoTabela, "BDORDEM")
      << " and dif.BDORDEMPRO = " << Coluna(prApelidoTabela, "BDORDEMPRO") << " and dif.BDSESSAO = " << GetSessaoImp()
      << "), 0)";
    return w;
  }
  TTextoSQL w("coalesce((select c100.");
  w << (wEntrada ? TTextoSQL::TTrecho("BDVLRICMS_UF_REM") : TTextoSQL::TTrecho("BDVLRICMS_UF_DEST")) << " from "
    << (wEntrada ? TTextoSQL::TTrecho("OKA_EMP_TC100ENT") : TTextoSQL::TTrecho("OKA_EMP_TC100SAI"))
    << " c100 where c100.BDCODEMP = " << Coluna(prApelidoTabela, "BDCODEMP")
    << " and c100.BDCHAVE = " << Coluna(prApelidoTabela, "BDCHAVE") << "), 0)";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::BaseCompostaSql(int prChaveAcoes, TImpostoTroca prImposto,
                                                          TTipoLancTroca prTipoLan, const TValoresCalcBCSql* prValores,
                                                          const std::string& prFieldBC,
                                                          const std::string& prApelidoTabela,
                                                          const TTextoSQL& prSqlPrefixo, const TTextoSQL& prSqlSufixo,
                                                          TSomaFrete prSomaFrete) {
  TOKA_BASE_TSOMABCMGR* wSomas = SomasBC();
  TOKA_BASE_TSUBTRACAOBCMGR* wSubtracoes = SubtracoesBC();
  const std::vector<Variant> wChave = {Variant(FDAOAcoesExistentes->GetCODPLATROCA()), Variant(prChaveAcoes),
                                       Variant(static_cast<int>(prImposto))};
  const bool wSoma = wSomas->SearchKey("BDCODPLATROCA;BDCHAVE;BDCODTPIMP", wChave);
  const bool wSub = wSubtracoes->SearchKey("BDCODPLATROCA;BDCHAVE;BDCODTPIMP", wChave);
  if ((!wSoma && !wSub) || !prValores) return {};
  const bool wAjuste = prImposto == tiICMSC197 || prImposto == tiICMSC597 || prImposto == tiICMSD197;
  const bool wEntradaOuSaida = prTipoLan == tltEntradas || prTipoLan == tltSaidas;

  TTextoSQL e;
  for (const auto& p : TValoresCalcBCSql::Propriedades()) {
    const TTextoSQL& wValor = prValores->*(p.Campo);
    if (wValor.Vazio()) continue;
    TTextoSQL f;
    if (!prSqlPrefixo.Vazio())
      f = wValor;
    else
      f.Identificador(prApelidoTabela) << "." << wValor;
    const std::string wSufixo = UpperCase(std::string(p.Nome.substr(3)));
    const std::string cSoma = "BDSOMA" + wSufixo, cSub = "BDSUB" + wSufixo;
    const bool wSomar = Marcada(wSomas, wSoma, cSoma);
    const bool wSubtrair = Marcada(wSubtracoes, wSub, cSub);
    std::string fu = UpperCase(f.Texto());

    if (fu.find("BDVLRPEDAGIO") != std::string::npos) {
      if ((wSomar && wSubtrair) || prTipoLan != tltSaidas) continue;
      TTextoSQL t("(Coalesce((select sum(ctr.bdVLRPEDAGIO) from OKA_EMP_TMOVSAICTR ctr where ctr.bdCODEMP = ");
      t << Coluna(prApelidoTabela, "bdCODEMP") << " and ctr.bdCHAVE = " << Coluna(prApelidoTabela, "bdCHAVE")
        << "), 0) + Coalesce((select sum(dc.bdVLRPEDAGIO) from OKA_EMP_TD130COMPCON dc where dc.bdCODEMP = "
        << Coluna(prApelidoTabela, "bdCODEMP") << " and dc.bdCHAVE = " << Coluna(prApelidoTabela, "bdCHAVE")
        << "), 0))";
      f = t;
      fu = UpperCase(f.Texto());
    }
    if (wAjuste && (fu == "MOV.BDVLRIPI" || fu == "MOV.BDVLRICMS" || fu == "MOV.BDBCICMS" || fu == "MOV.BDBCST")) {
      const std::string wCampo = fu;
      if (prImposto == tiICMSC197)
        f = SomaDocumento(wCampo, prApelidoTabela, prTipoLan, 1,
                          CampoAcao("BDAGRUPC197").AsInteger() > 0);
      else if (prImposto == tiICMSC597)
        f = SomaDocumento(wCampo, prApelidoTabela, prTipoLan, 0, false);
      else if (fu == "MOV.BDVLRIPI" || fu == "MOV.BDVLRICMS")
        f = SomaDocumento(wCampo, prApelidoTabela, prTipoLan, 0, false);
      fu = UpperCase(f.Texto());
    }
    if (cSub == "BDSUBICMSDIFAL" && !wEntradaOuSaida) continue;
    if (!wAjuste) {
      if (fu == "MOV.BDVLRDESC") {
        f = TTextoSQL("(coalesce(");
        f << Coluna(prApelidoTabela, "bdvlrdesc") << ", 0))";
      } else if (fu == "MOV.BDVLRABATNT") {
        f = TTextoSQL("(coalesce(");
        f << Coluna(prApelidoTabela, "bdvlrabatnt") << ", 0))";
      }
    }
    if (prTipoLan == tltServicos && (wSoma || wSub) && (fu == "MOV.BDVLRISSSER" || fu == "MOV.BDBCISSSER") &&
        (prImposto == tiPIS || prImposto == tiCofins ||
         (((prImposto >= tiRETPIS && prImposto <= tiRETINSS) || prImposto == tiRetISS) &&
          UpperCase(prFieldBC) != "BDVLRCONTAB")))
      f = ISSRateado(ParteDoCampo(fu, true), prApelidoTabela);

    auto wTermo = [&](TTextoSQL& prE, const TTextoSQL& prF) {
      prE << "coalesce( " << prF << ", 0)";
    };
    if (wSomar) {
      if (!e.Vazio()) e << " + ";
      if (cSoma == "BDSOMAFRETE")
        e << FreteSql(f, prApelidoTabela, prTipoLan, prSomaFrete);
      else if (cSoma == "BDSOMAICMSORIGINAL" && prTipoLan == tltEntradas)
        e << OriginalEntrada("BDVLRICMS", prApelidoTabela);
      else if (cSoma == "BDSOMAIPIORIGINAL" && prTipoLan == tltEntradas)
        e << OriginalEntrada("BDVLRIPI", prApelidoTabela);
      else
        wTermo(e, f);
    }
    if (wSubtrair) {
      if (cSub == "BDSUBREDBC") {
        // The reduction factor applies to the whole sum so far, not to its last term alone.
        if (!e.Vazio()) {
          TTextoSQL t("(");
          t << e << ") * ";
          e = t;
        }
      } else if (!e.Vazio()) {
        e << " - ";
      }
      if (cSub == "BDSUBFRETE")
        e << FreteSql(f, prApelidoTabela, prTipoLan, prSomaFrete);
      else if (cSub == "BDSUBICMSDIFAL")
        e << DifalSql(prApelidoTabela, prTipoLan, prSomaFrete);
      else if (cSub == "BDSUBREDBC")
        e << "((100.00 - coalesce( " << f << ", 0)) / 100.00)";
      else if (cSub == "BDSUBICMSORIGINAL" && prTipoLan == tltEntradas)
        e << OriginalEntrada("BDVLRICMS", prApelidoTabela);
      else if (cSub == "BDSUBIPIORIGINAL" && prTipoLan == tltEntradas)
        e << OriginalEntrada("BDVLRIPI", prApelidoTabela);
      else
        wTermo(e, f);
    }
  }
  if (e.Vazio()) return {};
  TTextoSQL p("(");
  p << e << ")";
  TTextoSQL w;
  w << prSqlPrefixo;
  if (p.Texto().size() < 101)
    w << " cast((case when coalesce(" << p << ", 0) > 0 then coalesce(" << p << ", 0) else 0 end) as numeric(15,2)) ";
  else
    // A long expression is evaluated once by the procedure; its answer comes at two decimals too.
    w << " cast((Select BDVALOR FROM SP_RETORNA_MAIOR_ZERO(" << p << ")) as numeric(15,2)) ";
  w << prSqlSufixo;
  return w;
}

// ---- CST, natures and codes

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCSTSql(int prChaveAcoes, TImpostoTroca prImposto,
                                                    TTipoLancTroca prTipoLan, const std::string& prFieldName,
                                                    const std::string& prApelidoTabela, bool prInsert, int prTipLan) {
  if (prChaveAcoes == 0 || prImposto == tiICMSST) return prInsert && prChaveAcoes != 0 ? TTextoSQL("null") : TTextoSQL();
  PosicionaAcoesSql(prChaveAcoes);
  const std::string wAux = PalavraAuxiliarSql(prImposto);
  std::string wLado;
  switch (prTipoLan) {
    case tltEntradas: wLado = "ENT"; break;
    case tltSaidas:
    case tltRedZ: wLado = "SAI"; break;
    case tltServicos: wLado = prTipLan == tltServEmi ? "SAI" : "ENT"; break;
    default: break;
  }
  const std::string wColuna = prImposto == tiICMS ? std::string("BDCODCSTICMS") : "BDCODCST" + wAux + wLado;
  const bool wLeColuna = prImposto == tiICMS || !wLado.empty();
  TTextoSQL w;
  switch (CampoAcao("BDCST" + PalavraSql(prImposto) + "ACAO").AsInteger()) {
    case 1:
      if (wLeColuna && !prFieldName.empty())
        w = ColunaCadastroConhecida("TCADPRO_VINC", wColuna) ? DoCadastro(wColuna, prApelidoTabela, prFieldName)
                                                             : Coluna(prApelidoTabela, prFieldName);
      break;
    case 2:
      if (wLeColuna && !prFieldName.empty())
        w = ColunaCadastroConhecida("TNCM", wColuna) ? DoNCM(wColuna, prApelidoTabela, prFieldName)
                                                     : Coluna(prApelidoTabela, prFieldName);
      break;
    case 3: w << "null"; break;
    case 4:
      if (!wLado.empty()) {
        TField* f = FDAOAcoesExistentes->FindField("BDCODCST" + wAux + wLado + "ACAO");
        if (f && !f->IsNull()) w = Inteiro(f->AsInteger());
      }
      break;
    default: break;
  }
  if (prInsert && w.Vazio()) w << "null";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetNaturezaSql(int prChaveAcoes, TImpostoTroca prImposto,
                                                         const std::string& prDebCre, bool prInsert) {
  if (prChaveAcoes == 0 || (prImposto != tiPIS && prImposto != tiCofins)) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const bool wCredito = UpperCase(Trim(prDebCre)) == "C";
  const std::string wModo = std::string("BDNAT") + (wCredito ? "CRE" : "REC") + PalavraSql(prImposto) + "ACAO";
  const std::string wCodigo =
      std::string("BDCODNAT") + (wCredito ? "BC" : "REC") + PalavraAuxiliarSql(prImposto) + "ACAO";
  TTextoSQL w;
  switch (CampoAcao(wModo).AsInteger()) {
    case 1: w << "null"; break;
    case 2: w = Inteiro(CampoAcao(wCodigo).AsInteger()); break;
    default: break;
  }
  if (EhZero(w) || (prInsert && w.Vazio())) w = TTextoSQL("null");
  return w;
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatRendSql(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto) {
  int w = prCodLay;
  if (prChaveAcoes != 0) {
    PosicionaAcoesSql(prChaveAcoes);
    const std::string wPalavra = PalavraSql(prImposto);
    switch (CampoAcao("BDCODNATREND" + wPalavra + "ACAO").AsInteger()) {
      case 1: w = 0; break;
      case 2: w = CampoAcao("BDCODNATREND" + wPalavra).AsInteger(); break;
      default: break;
    }
  }
  return w == 0 ? Variant() : Variant(w);
}

Variant TOKA_BASE_TPLANOACOESTROCAMGR::GetCodReceitaSql(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto) {
  int w = prCodLay;
  if (prChaveAcoes != 0) {
    PosicionaAcoesSql(prChaveAcoes);
    const std::string wPalavra = PalavraSql(prImposto);
    switch (CampoAcao("BDCODREC" + wPalavra + "ACAO").AsInteger()) {
      case 1: w = 0; break;
      case 2: w = CampoAcao("BDCODREC" + wPalavra).AsInteger(); break;
      default: break;
    }
  }
  return w == 0 ? Variant() : Variant(w);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetImpPorQuantidadeSQL(int prChaveAcoes, TImpostoTroca prImposto,
                                                                 const std::string& prApelidoTabela,
                                                                 const std::string& prFieldName) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const int wModo = GetAcaoAliquota(prImposto);
  if (wModo == 5) return TTextoSQL("'TRUE'");
  if (wModo != 0) return TTextoSQL("'FALSE'");
  return prFieldName.empty() ? TTextoSQL() : Coluna(prApelidoTabela, prFieldName);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCampoRetSQL(int prChaveAcoes, const std::string& prCampo) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  TField& f = CampoAcao(prCampo);
  if (f.IsNull()) return {};
  if (f.AsInteger() == 1) return TTextoSQL("0");
  if (f.AsInteger() == 2) return TTextoSQL("1");
  return {};
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatSql(int prChaveAcoes) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const int w = CampoAcao("BDCODNATLANCACAO").AsInteger();
  return w > 0 ? Inteiro(w) : TTextoSQL();
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::GetSerieSql(int prChaveAcoes) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const std::string w = CampoAcao("BDSERIELANCACAO").AsString();
  return Trim(w).empty() ? std::string() : w;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::GetCondPgtoSql(int prChaveAcoes) {
  if (prChaveAcoes == 0) return -1;
  PosicionaAcoesSql(prChaveAcoes);
  TField& f = CampoAcao("BDCONDPGTOACAO");
  return f.IsNull() || f.AsInteger() < 0 ? -1 : f.AsInteger();
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_ {

// A positive code of the row, "null" for an insert without one, else nothing.
TTextoSQL CodigoOuNulo(TField& prCampo, bool prInsert) {
  if (prCampo.AsInteger() > 0) return Inteiro(prCampo.AsInteger());
  return prInsert ? TTextoSQL("null") : TTextoSQL();
}

// As CodigoOuNulo, typed for an insert: "cast(code as integer)" or "cast(null as integer)".
TTextoSQL CodigoInteiro(TField& prCampo, bool prInsert) {
  TTextoSQL w = prCampo.AsInteger() > 0 ? Inteiro(prCampo.AsInteger()) : TTextoSQL();
  if (!prInsert) return w;
  TTextoSQL c("cast(");
  if (w.Vazio())
    c << "null";
  else
    c << w;
  c << " as integer)";
  return c;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRExpressoes_

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetIndicadorFreteSql(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  return CodigoOuNulo(CampoAcao("BDORDEMFRETELANCACAO"), prInsert);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetIndicadorFreteSqlC100(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  return CodigoOuNulo(CampoAcao("BDORDEMFRETELANC100"), prInsert);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCodNatFreteSql(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  return CodigoOuNulo(CampoAcao("BDCODNATFLANCACAO"), prInsert);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCODOBSD195SQL(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  return CodigoInteiro(CampoAcao("BDCODOBSD195"), prInsert);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetCODAJUD197SQL(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  return CodigoInteiro(CampoAcao("BDCODAJUD197"), prInsert);
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::GetDESCCOMPLD197SQL(int prChaveAcoes, bool prInsert) {
  if (prChaveAcoes == 0) return {};
  PosicionaAcoesSql(prChaveAcoes);
  const std::string wTexto = CampoAcao("BDDESCCOMPLD197").AsString();
  TTextoSQL w;
  if (!wTexto.empty()) w.Literal(wTexto);
  if (!prInsert) return w;
  TTextoSQL c("cast(");
  if (w.Vazio())
    c << "null";
  else
    c << w;
  c << " as VARCHAR(255))";
  return c;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetBENEFICIOD197SQL(int prChaveAcoes, bool) {
  if (prChaveAcoes == 0) return false;
  PosicionaAcoesSql(prChaveAcoes);
  return CampoAcao("BDBENEFICIOD197").AsBoolean();
}

}  // namespace escrita
