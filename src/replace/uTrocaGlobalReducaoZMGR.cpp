// The global replace of Redução Z readings: statements of the reading pairs, the Simples Nacional
// bases of the lines whose CFOP changes, and the lines posted again.

#include "replace/uTrocaGlobalReducaoZMGR.h"

#include <memory>
#include <utility>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "replace/uTrocaGlobalBasesSN.h"

namespace escrita {

namespace uTrocaGlobalReducaoZMGR_ {

// The column equals de, or, with no de, is null (a reading's empty value is null, never 0).
std::string CondDe(const std::string& prColuna, const std::string& prDe) {
  return prDe.empty() ? "(" + prColuna + " IS NULL)" : "(" + prColuna + " = " + prDe + ")";
}

}  // namespace uTrocaGlobalReducaoZMGR_

using namespace uTrocaGlobalReducaoZMGR_;

TTrocaGlobalReducaoZMGR* TTrocaGlobalReducaoZMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TTrocaGlobalReducaoZMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(tltReducaoZ);
  return w;
}

// ---- tables

std::string TTrocaGlobalReducaoZMGR::Tabela(const char* prNome, const char* prSessao) const {
  return GetHugeFileForTpIntegracao() ? std::string(prSessao) : std::string(prNome);
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZ() const {
  return Tabela("OKA_EMP_TREDZ", "TMP_OKA_EMP_TREDZ_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZVARCFOP() const {
  return Tabela("OKA_EMP_TREDZVARCFOP", "TMP_OKA_EMP_TREDZVARCFOP_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZC425() const {
  return Tabela("OKA_EMP_TREDZC425", "TMP_OKA_EMP_TREDZC425_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZC425ALIQ() const {
  return Tabela("OKA_EMP_TREDZC425ALIQ", "TMP_OKA_EMP_TREDZC425ALIQ_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZC425ALIQISS() const {
  // The session table's name is shortened.
  return Tabela("OKA_EMP_TREDZC425ALIQISS", "TMP_OKA_EMP_TREDZC425AQISS_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZC490() const {
  return Tabela("OKA_EMP_TREDZC490", "TMP_OKA_EMP_TREDZC490_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TREDZSN() const {
  return Tabela("OKA_EMP_TREDZSN", "TMP_OKA_EMP_TREDZSN_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TDOCECF() const {
  return Tabela("OKA_EMP_TDOCECF", "TMP_OKA_EMP_TDOCECF_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TITEMDOCECF() const {
  return Tabela("OKA_EMP_TITEMDOCECF", "TMP_OKA_EMP_TITEMDOCECF_TEMP");
}
std::string TTrocaGlobalReducaoZMGR::GetOKA_EMP_TF500REDZ() const {
  return Tabela("OKA_EMP_TF500REDZ", "TMP_OKA_EMP_TF500REDZ_TEMP");
}

// ---- preparation

bool TTrocaGlobalReducaoZMGR::TrocaCFOP() const {
  return !SoNumeros(Trim(FCFOP.De)).empty() && !SoNumeros(Trim(FCFOP.Para)).empty() &&
         CodigoTroca(FCFOP.De) != CodigoTroca(FCFOP.Para);
}

bool TTrocaGlobalReducaoZMGR::DeveRecontabilizar() const {
  return TrocaCFOP() || FSCP.Pedido() || (FParticipante.Pedido() && !CodigoTroca(FParticipante.Para).empty()) ||
         AlteraCondicaoPagamento();
}

void TTrocaGlobalReducaoZMGR::BeforeExecute() {
  FTrocouCFOP = false;
  TTroca_Global_lancamento_Padrao_YKMGR::BeforeExecute();
  if (FQtdSelecionados == 0) return;
  if (GetHugeFileForTpIntegracao() || FNaturezaRetencao.Pedido() || FReceitaPIS.Pedido() || FReceitaCOFINS.Pedido() ||
      FReceitaCSLL.Pedido() || FReceitaINSS.Pedido())
    SetInconsistencias("Troca global recusada: retenções e sessões de importação não são trocadas nas reduções Z.",
                       std::string());
}

// ---- fragments

std::string TTrocaGlobalReducaoZMGR::Leituras(const std::string& prColuna) {
  if (FSessao > 0) {
    // The session's readings of the company and period; the row of the same session (the staged keys
    // are the session's own).
    const std::string p = prColuna.substr(0, prColuna.size() - std::string("BDCHAVE").size());
    std::string w = "(" + p + "BDSESSAO = " + std::to_string(FSessao) + ") and " + prColuna +
                    " in (select MOV.BDCHAVE from " + GetOKA_EMP_TREDZ() + " MOV where MOV.BDSESSAO = " +
                    std::to_string(FSessao) + " and MOV.BDCODEMP = " + std::to_string(FEmpresa);
    for (const auto& [wData, wOp] : {std::pair<const TDateTime*, const char*>{&FDataIni, " >= "},
                                     std::pair<const TDateTime*, const char*>{&FDataFim, " <= "}})
      if (!wData->IsEmpty()) {
        TTextoSQL d;
        d.Data(*wData);
        w += " and MOV.BDDATAREDZ" + std::string(wOp) + d.Texto();
      }
    return w + ")";
  }
  return GetWhereChaveBetween("", prColuna, true) + prColuna + " in (select MOV.BDCHAVE from " + GetOKA_EMP_TREDZ() +
         " MOV where " + GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) + ")";
}

std::string TTrocaGlobalReducaoZMGR::FiltroLinhas(const std::string& prAlias) const {
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  std::string w;
  if (FPagamentoFiltro >= 0) w += " AND (" + p + "BDCONDPGTO = " + std::to_string(FPagamentoFiltro) + ")";
  if (FCODTERFiltro > 0) w += " AND (" + p + "BDCODTER = " + std::to_string(FCODTERFiltro) + ")";
  w += " AND (SELECT BDFOUND FROM SP_FILTER_TER_TROCA_GLOBAL(" + p + "BDCODTER)) = 'TRUE'";
  return w;
}

std::string TTrocaGlobalReducaoZMGR::LinhasCondPgto(const std::string& prAlias, int prDe) {
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  std::string w = "(" + p + "BDCODEMP = " + std::to_string(FEmpresa) + ") AND (" + p + "BDCONDPGTO = " +
                  std::to_string(prDe) + ") AND " + Leituras(p + "BDCHAVE");
  // The CFOP the filter stands for once a CFOP replacement of the same run changed it.
  std::string wCFOP = CodigoTroca(FCODNAT);
  if (FTrocouCFOP && !wCFOP.empty() && wCFOP == CodigoTroca(FCFOP.De)) wCFOP = CodigoTroca(FCFOP.Para);
  if (!wCFOP.empty()) w += " AND (" + p + "BDCODNAT = " + wCFOP + ")";
  return w + FiltroLinhas(prAlias);
}

std::string TTrocaGlobalReducaoZMGR::GetCondPgtoStatus(int prDe) {
  return "MOV.BDCODEMP = " + std::to_string(FEmpresa) + " AND MOV.BDCHAVE IN (SELECT VAR.BDCHAVE FROM " +
         GetOKA_EMP_TREDZVARCFOP() + " VAR WHERE VAR.BDCHAVE = MOV.BDCHAVE AND " + LinhasCondPgto("VAR", prDe) + ")";
}

std::string TTrocaGlobalReducaoZMGR::GetWhereCondPgto(int prDe) { return LinhasCondPgto("", prDe); }

// ---- statements

void TTrocaGlobalReducaoZMGR::AddScriptUpdate() {
  try {
    TTroca_Global_lancamento_Padrao_YKMGR::AddScriptUpdate();
    const std::string e = std::to_string(FEmpresa);
    if (TrocaCFOP()) {
      // The Simples Nacional rows of the lines that change go first; the new ones (computed from the
      // stored data) come after the CFOP statements.
      const std::vector<std::string> wAntes = FScriptUpdate;
      FScriptUpdate.clear();
      std::vector<std::string> wListagem;
      ScriptSN(wListagem);
      const std::vector<std::string> wSN = FScriptUpdate;
      FScriptUpdate = wAntes;
      FScriptUpdate.insert(FScriptUpdate.end(), wListagem.begin(), wListagem.end());
      FScriptUpdate.push_back("delete from " + GetOKA_EMP_TREDZSN() + " SN where SN.BDCODEMP = " + e +
                              " and exists (select 1 from " + GetOKA_EMP_TREDZVARCFOP() + " ITENS where ITENS.BDCODEMP = "
                              "SN.BDCODEMP and ITENS.BDCHAVE = SN.BDCHAVE and ITENS.BDORDEMVARCFOP = SN.BDORDEMVARCFOP "
                              "and ITENS.BDCODNAT = " + CodigoTroca(FCFOP.De) + FiltroLinhas("ITENS") + " and " +
                              Leituras("ITENS.BDCHAVE") + ")");
      ScriptCFOP(GetOKA_EMP_TREDZVARCFOP(), true);
      ScriptCFOP(GetOKA_EMP_TITEMDOCECF(), false);
      ScriptCFOP(GetOKA_EMP_TREDZC490(), false);
      FTrocouCFOP = true;
      FScriptUpdate.insert(FScriptUpdate.end(), wSN.begin(), wSN.end());
    }
    const std::string wTer = CodigoTroca(FParticipante.Para);
    if (FParticipante.Pedido() && !wTer.empty() && wTer != "0")
      ScriptColuna(GetOKA_EMP_TREDZVARCFOP(), "BDCODTER", FParticipante, true);
    for (const std::string& t : {GetOKA_EMP_TREDZC425(), GetOKA_EMP_TREDZC425ALIQ(), GetOKA_EMP_TREDZC425ALIQISS()}) {
      ScriptColuna(t, "BDCODPROD", FProdutoC425, false);
      ScriptColuna(t, "BDCODCSTPIS", FCSTPISC425, false);
      ScriptColuna(t, "BDCODCSTCOF", FCSTCOFINSC425, false);
      ScriptColuna(t, "BDCODNATREC", FNatRecC425, false);
    }
    ScriptColuna(GetOKA_EMP_TDOCECF(), "BDCODDOCFIS", FDocFisC460, false);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODPROD", FProdutoC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTPIS", FCSTPISC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTCOF", FCSTCOFINSC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTICMS", FCSTICMSC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODNATREC", FNatRecC470, true);
    ScriptColuna(GetOKA_EMP_TREDZC490(), "BDCODCSTICMS", FCSTICMSC490, true);
    ScriptColuna(GetOKA_EMP_TREDZC490(), "BDCODOBS", FObsC490, true);
    ScriptColuna(GetOKA_EMP_TF500REDZ(), "BDCODNATREC", FNatRecF500, false);
    ScriptColuna(GetOKA_EMP_TF500REDZ(), "BDCODCSTPIS", FCSTPISF500, false);
    ScriptColuna(GetOKA_EMP_TF500REDZ(), "BDCODCSTCOF", FCSTCOFINSF500, false);
    if (FSCP.Pedido()) ScriptSCP();
  } catch (const Exception& e) {
    SetInconsistencias(e.Message(), std::string());
  }
}

void TTrocaGlobalReducaoZMGR::ScriptCFOP(const std::string& prTabela, bool prLinhas) {
  const std::string wDe = CodigoTroca(FCFOP.De);
  // A CFOP filter of another CFOP leaves no row of the de CFOP; one equal to it is the de itself
  // (the lines, the ECF items and the analytical rows all change).
  const std::string wFiltro = CodigoTroca(FCODNAT);
  if (!wFiltro.empty() && wFiltro != wDe) return;
  FScriptUpdate.push_back("UPDATE " + prTabela + " SET BDCODNAT = " + CodigoTroca(FCFOP.Para) + " WHERE (BDCODEMP = " +
                          std::to_string(FEmpresa) + ") AND " + CondDe("BDCODNAT", wDe) + " and " +
                          Leituras("BDCHAVE") + (prLinhas ? FiltroLinhas("") : std::string()));
}

void TTrocaGlobalReducaoZMGR::ScriptColuna(const std::string& prTabela, const char* prColuna, const TParTroca& prPar,
                                           bool prComCFOP, bool prTexto) {
  if (!prPar.Pedido()) return;
  const std::string c = prColuna;
  const std::string wDe = Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prColuna);
  const std::string wPara = Trim(prPar.Para).empty() ? std::string("NULL") : NumeroExigido(prPar.Para, prColuna);
  std::string w = "UPDATE " + prTabela + " SET " + c + " = " + (prTexto ? LiteralTroca(wPara) : wPara) +
                  " WHERE (BDCODEMP = " + std::to_string(FEmpresa) + ") AND " + CondDe(c, wDe) + " and ";
  // The CFOP the filter stands for at this point: the para once the CFOP of the filter was replaced.
  std::string wCFOP = CodigoTroca(FCODNAT);
  if (FTrocouCFOP && !wCFOP.empty() && wCFOP == CodigoTroca(FCFOP.De)) wCFOP = CodigoTroca(FCFOP.Para);
  if (prComCFOP && !wCFOP.empty()) w += "(BDCODNAT = " + wCFOP + ") and ";
  w += Leituras("BDCHAVE");
  if (prTabela == GetOKA_EMP_TREDZVARCFOP()) w += FiltroLinhas("");
  FScriptUpdate.push_back(w);
}

void TTrocaGlobalReducaoZMGR::ScriptSCP() {
  const std::string wPara = Trim(FSCP.Para).empty() ? std::string() : NumeroExigido(FSCP.Para, "SCP");
  std::string wSet = "BDCODSCP = NULL, BDREFSOC = NULL";
  std::string wLimite;
  if (!wPara.empty() && wPara != "0") {
    int wRef = 0;
    TDateTime wFim;
    // An SCP the company does not have is not written.
    if (!GetReferenciaSCP(wPara, wRef, wFim)) return;
    wSet = "BDCODSCP = " + wPara + ", BDREFSOC = " + std::to_string(wRef);
    if (!wFim.IsEmpty() && wFim.Value < FDataFim.Value) {
      TTextoSQL d;
      d.Data(wFim);
      wLimite = " and BDCHAVE in (select R.BDCHAVE from OKA_EMP_TREDZ R where R.BDCODEMP = " + std::to_string(FEmpresa) +
                " and R.BDDATAREDZ <= " + d.Texto() + ")";
    }
  }
  const std::string wDe = Trim(FSCP.De).empty() ? std::string() : NumeroExigido(FSCP.De, "SCP");
  std::string wCFOP = CodigoTroca(FCODNAT);
  if (FTrocouCFOP && !wCFOP.empty() && wCFOP == CodigoTroca(FCFOP.De)) wCFOP = CodigoTroca(FCFOP.Para);
  FScriptUpdate.push_back("UPDATE OKA_EMP_TREDZVARCFOP SET " + wSet + " WHERE (BDCODEMP = " + std::to_string(FEmpresa) +
                          ") AND " + GetCondCampoInt("BDCODSCP", wDe) + " and " + Leituras("BDCHAVE") + wLimite +
                          (wCFOP.empty() ? std::string() : " AND (BDCODNAT = " + wCFOP + ")") + FiltroLinhas(""));
}

void TTrocaGlobalReducaoZMGR::ScriptSN(std::vector<std::string>& prListagem) {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  const std::string wPara = CodigoTroca(FCFOP.Para);
  // A company outside the Simples Nacional, or a nature that does not go to it: no rows.
  const auto wEnq = c.ConsultaSQL("select coalesce(BDCODENQFED, 0) from TEMPRESAS where BDCODEMP = " + e);
  const int64_t wEnquadramento = wEnq.empty() ? 0 : wEnq[0][0].AsInt64Def();
  if (wEnquadramento != 1 && wEnquadramento != 2) return;
  const auto wNat = c.ConsultaSQL("select upper(coalesce(BDNAOLEVARSN, 'FALSE')) from OKA_BASE_TNATOP where BDCODNAT = " +
                                  wPara);
  if (!wNat.empty() && Trim(wNat[0][0].AsStringDef()) == "TRUE") return;
  // The configuration of the para nature for the company's activities.
  const TConfiguracaoSNNatureza wConf = ConfiguracaoSNNatureza(c, FEmpresa, GetReferenciaTroca(), wPara);
  if (!wConf.Erro.empty()) {
    SetInconsistencias(wConf.Erro, std::string());
    return;
  }
  auto wInt = [&](size_t i, const char* prSemValor) { return wConf.Inteiro(i, prSemValor); };
  // The lines of the CFOP de with their earlier bases summed (or their accounting value) and how
  // many they had, listed before the bases go; then one row per listed line and one pending mark
  // (justification 5) per reading with a line that had several bases.
  const std::string wDe = CodigoTroca(FCFOP.De);
  prListagem.push_back("delete from TMP_OKA_EMP_TMOVTROCA_SN");
  prListagem.push_back(
      "insert into TMP_OKA_EMP_TMOVTROCA_SN (BDCODEMP, BDCHAVE, BDORDEM, BDVLRBASE, BDQTDBASES) select "
      "ITENS.BDCODEMP, ITENS.BDCHAVE, ITENS.BDORDEMVARCFOP, coalesce(sum(SN.BDVLRBASE), coalesce(ITENS.BDVLRCONTAB, "
      "0)), count(SN.BDCHAVE) from " + GetOKA_EMP_TREDZVARCFOP() + " ITENS left join " + GetOKA_EMP_TREDZSN() +
      " SN on (SN.BDCODEMP = ITENS.BDCODEMP and SN.BDCHAVE = ITENS.BDCHAVE and SN.BDORDEMVARCFOP = "
      "ITENS.BDORDEMVARCFOP) where ITENS.BDCODEMP = " + e + " and ITENS.BDCODNAT = " + wDe + FiltroLinhas("ITENS") +
      " and " + Leituras("ITENS.BDCHAVE") + " group by ITENS.BDCODEMP, ITENS.BDCHAVE, ITENS.BDORDEMVARCFOP, "
      "ITENS.BDVLRCONTAB");
  AddStatus("MOV.BDCODEMP = " + e + " AND exists (select 1 from TMP_OKA_EMP_TMOVTROCA_SN t where t.BDCODEMP = "
            "MOV.BDCODEMP and t.BDCHAVE = MOV.BDCHAVE and t.BDQTDBASES > 1)",
            5, NaturezaComMascara(wDe), NaturezaComMascara(wPara));
  // A base not above 0 is written as 0.
  FScriptUpdate.push_back(
      "INSERT INTO " + GetOKA_EMP_TREDZSN() + " (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDCODBASESN, "
      "BDVLRBASE, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODPLANOCONFSN, BDCODTIPOIMPPIS, BDCODTIPOIMPCOFINS, "
      "BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, BDCODTIPOIMPIPI, BDCODTIPOIMPISS) "
      "select t.BDCODEMP, t.BDCHAVE, t.BDORDEM, 1, " + wInt(0, "NULL") + ", iif(t.BDVLRBASE > 0, t.BDVLRBASE, 0), " +
      wPara + ", " + wInt(1, "NULL") + ", " + wInt(2, "NULL") + ", " + wInt(3, "1") + ", " + wInt(4, "0") + ", " +
      wInt(5, "0") + ", " + wInt(6, "0") + ", " + wInt(7, "0") + ", " + wInt(8, "0") + ", " + wInt(9, "0") + ", " +
      wInt(10, "0") + ", " + wInt(11, "0") + " from TMP_OKA_EMP_TMOVTROCA_SN t");
}

// ---- import session

bool TTrocaGlobalReducaoZMGR::ExecuteSessaoImportacao(int prSessao) {
  FScriptUpdate.clear();
  FMensagem.clear();
  FQtdSelecionados = 0;
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");
  if (prSessao <= 0) {
    FMensagem = "Troca global recusada: informe a sessão da importação das reduções Z.";
    return false;
  }
  // The lines' participant, SCP and payment condition, the F500 rows (not staged by the import) and
  // the withholdings are not replaced in a session.
  bool wOutra = FParticipante.Pedido() || FSCP.Pedido() || AlteraCondicaoPagamento() || FNatRecF500.Pedido() ||
                FCSTPISF500.Pedido() || FCSTCOFINSF500.Pedido();
  for (const TParTroca* p : {&FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS, &FReceitaCSLL, &FReceitaINSS})
    wOutra = wOutra || p->Pedido();
  if (wOutra) {
    FMensagem = "Troca global recusada: nas reduções Z da sessão da importação só são trocados o CFOP das linhas e dos "
                "registros C490 e os códigos dos registros C425, C460, C470 e C490.";
    return false;
  }
  if (FCFOP.Pedido() && !TrocaCFOP()) {
    FMensagem = "Troca global recusada: informe o CFOP de e o CFOP para.";
    return false;
  }
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  // The Simples Nacional bases the import staged for the lines follow their CFOP: a company of the
  // Simples Nacional replaces the CFOP of its stored readings.
  if (TrocaCFOP()) {
    const auto wEnq = c.ConsultaSQL("select coalesce(BDCODENQFED, 0) from TEMPRESAS where BDCODEMP = " + e);
    const int64_t n = wEnq.empty() ? 0 : wEnq[0][0].AsInt64Def();
    if (n == 1 || n == 2) {
      FMensagem = "Troca global recusada: numa empresa do Simples Nacional o CFOP das reduções Z é trocado depois de "
                  "confirmada a importação (escrita troca-global --tipo reducao-z).";
      return false;
    }
  }
  const bool wSessaoAntes = GetHugeFileForTpIntegracao();
  SetHugeFileForTpIntegracao(true);
  FSessao = prSessao;
  struct TVolta {
    TTrocaGlobalReducaoZMGR& F;
    bool FSessaoAntes;
    ~TVolta() {
      F.FSessao = 0;
      F.SetHugeFileForTpIntegracao(FSessaoAntes);
    }
  } wVolta{*this, wSessaoAntes};
  try {
    const auto r = c.ConsultaSQL("select count(*) from " + GetOKA_EMP_TREDZ() + " where " + Leituras("BDCHAVE"));
    FQtdSelecionados = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
    if (FQtdSelecionados == 0) {
      FMensagem = "Nenhum lançamento encontrado para a troca.";
      return true;
    }
    // The CFOP of the lines and of the analytical rows (the ECF items keep theirs: their CFOP is the
    // file's).
    if (TrocaCFOP()) {
      ScriptCFOP(GetOKA_EMP_TREDZVARCFOP(), true);
      ScriptCFOP(GetOKA_EMP_TREDZC490(), false);
      FTrocouCFOP = true;
    }
    for (const std::string& t : {GetOKA_EMP_TREDZC425(), GetOKA_EMP_TREDZC425ALIQ(), GetOKA_EMP_TREDZC425ALIQISS()}) {
      ScriptColuna(t, "BDCODPROD", FProdutoC425, false);
      ScriptColuna(t, "BDCODCSTPIS", FCSTPISC425, false);
      ScriptColuna(t, "BDCODCSTCOF", FCSTCOFINSC425, false);
      ScriptColuna(t, "BDCODNATREC", FNatRecC425, false);
    }
    ScriptColuna(GetOKA_EMP_TDOCECF(), "BDCODDOCFIS", FDocFisC460, false);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODPROD", FProdutoC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTPIS", FCSTPISC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTCOF", FCSTCOFINSC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODCSTICMS", FCSTICMSC470, true);
    ScriptColuna(GetOKA_EMP_TITEMDOCECF(), "BDCODNATREC", FNatRecC470, true);
    ScriptColuna(GetOKA_EMP_TREDZC490(), "BDCODCSTICMS", FCSTICMSC490, true);
    ScriptColuna(GetOKA_EMP_TREDZC490(), "BDCODOBS", FObsC490, true);
  } catch (const Exception& x) {
    FScriptUpdate.clear();
    FMensagem = x.Message();
    return false;
  }
  return ConcluiSessao(std::string());
}

// ---- regeneration

void TTrocaGlobalReducaoZMGR::AposScript() {
  if (PodeAplicarPlanoCCAuto()) AplicaPlanoCCAuto();
  if (DeveRecontabilizar()) Recontabiliza();
}

bool TTrocaGlobalReducaoZMGR::PodeAplicarPlanoCCAuto() const { return TrocaCFOP() || AlteraCondicaoPagamento(); }

void TTrocaGlobalReducaoZMGR::AplicaPlanoCCAuto() {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  if (c.ConsultaSQL("select first 1 1 from OKA_BASE_TEMPPARINTEG where BDCODEMP = " + e +
                    " and coalesce(BDCODPLANOCCAUTO, 0) > 0").empty())
    return;
  // The lines of the selected readings, month by month at the plan in force in the month, as the
  // import of a reading applies it to every line.
  const std::string d = "extract(year from z.BDDATAREDZ) * 100 + extract(month from z.BDDATAREDZ)";
  const std::string wLeituras = " from TMP_OKA_EMP_TMOVTROCA t join OKA_EMP_TREDZ z on (z.BDCODEMP = t.BDCODEMP and "
                                "z.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = " + e;
  for (const auto& l : c.ConsultaSQL("select distinct " + d + wLeituras)) {
    if (l[0].IsNull()) continue;
    const std::string r = std::to_string(l[0].AsInt64Def());
    c.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_CHAVES where BDCODEMP = " + e);
    c.ExecSQL("insert into TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) select v.BDCODEMP, v.BDCHAVE, "
              "v.BDORDEMVARCFOP from TMP_OKA_EMP_TMOVTROCA t join OKA_EMP_TREDZ z on (z.BDCODEMP = t.BDCODEMP and "
              "z.BDCHAVE = t.BDCHAVE) join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = z.BDCODEMP and v.BDCHAVE = "
              "z.BDCHAVE) where t.BDCODEMP = " + e + " and " + d + " = " + r);
    c.ExecSQL("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('REDZ', " + e + ", " + r + ", 0, 0, 0, 0, 1)");
  }
  // The plan's log of stored rows is read by nobody here.
  c.ExecSQL("delete from TMP_OKA_EMP_TPLANOCCAUTO_LOG");
}

void TTrocaGlobalReducaoZMGR::Recontabiliza() {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(FDataFim.IsEmpty() ? FDataIni : FDataFim, wAno, wMes, wDia);
  const auto wPlano = c.ConsultaSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                    std::to_string(wAno * 100 + wMes) + ", " + e + ", NULL) SP");
  if (wPlano.empty() || wPlano[0][0].AsInt64Def() == 0) return;
  c.ExecSQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) select BDCODEMP, BDCHAVE from "
            "TMP_OKA_EMP_TMOVTROCA where BDCODEMP = " + e);
  const std::vector<std::string> w{
      "delete from TOL_OKA_EMP_TREDZVARCFOP tol where tol.BDCODEMP = " + e + " and exists (select 1 from "
      "TMP_OKA_EMP_TMOVTROCA_ONLINE o where o.BDCODEMP = tol.BDCODEMP and o.BDCHAVE = tol.BDCHAVECFOP)",
      "delete from TOL_OKA_EMP_TMOVRATREDZVARCFOP tol where tol.BDCODEMP = " + e + " and exists (select 1 from "
      "TMP_OKA_EMP_TMOVTROCA_ONLINE o where o.BDCODEMP = tol.BDCODEMP and o.BDCHAVE = tol.BDCHAVELAN)"};
  const std::string wErro = Executa_Script(w, true);
  if (!wErro.empty()) {
    SetInconsistencias(wErro, std::string());
    return;
  }
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&wDono, false, false, tpTable, false);
  m->SetPlanoTrocaGlobal(true);
  m->SetTrocaValidandoLancamento(false);
  const int wErrosAntes = FInconsistencia->CountErros();
  m->ReContabiliza(FDataIni, FDataFim, 0, FEmpresa, FInconsistencia);
  if (FInconsistencia->CountErros() > wErrosAntes) return;
  m->GetContabilizacao()->ExecutaInsert_Adicional();
}

}  // namespace escrita
