// The statements of the pairs every kind of entry shares: the payment condition (with its status
// history and the installments it removes), the withholding family (withholding nature, receipt
// codes and natures of income, in the withholding and deduction rows) and the rural-producer family
// (property, launch type, movement type and bank account of the rural-producer rows).

#include <algorithm>
#include <cstdio>

#include "core/uUtil_YK.h"
#include "entries/installments/uOKA_EMP_TMOVDEMAISDOCPRDBMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

namespace uTroca_Global_lancamento_Padrao_YKMGR_Familias_ {

// The digits of a code typed, as a number's text; empty for none.
std::string CodigoFamilia(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto)).substr(0, 18);
  if (d.empty()) return {};
  return std::to_string(std::stoll(d));
}

int IndiceFamilia(const std::string& prTexto) {
  const std::string d = CodigoFamilia(prTexto);
  return d.empty() ? -1 : static_cast<int>(std::stoll(d));
}

// The caption of a payment condition, as the payment combos show it.
std::string TextoCondicaoPagamento(int prIndice) {
  switch (prIndice) {
    case 0: return "À vista";
    case 1: return "A prazo";
    case 2: return "Outros";
    default: return {};
  }
}

// A side empty on the screen: no text, or a code 0.
bool VazioFamilia(const std::string& prTexto) { return CodigoFamilia(prTexto).empty() || CodigoFamilia(prTexto) == "0"; }

std::vector<int> ValidarContaPRTipoDoc(TTroca_Global_lancamento_Padrao_YKMGR& prTroca, int prEmpresa) {
  // The document types of the selected documents not on credit whose operation posting goes to a
  // rural producer's cash or bank account (the level of the type by payment condition and operation
  // indicator, as a save of the document posts it).
  const std::string e = std::to_string(prEmpresa);
  const auto wPlano = prTroca.Conexao().ConsultaSQL("SELECT SP.BDCODPLANOONLINE, SP.BDCODPLAPADRAO FROM SP_CONSULTAEMPRESAS_SIS(" +
                                            std::to_string(prTroca.GetReferenciaTroca()) + ", " + e + ", NULL) SP");
  if (wPlano.empty() || wPlano[0][0].AsInt64Def() == 0) return {};
  const auto r = prTroca.Conexao().ConsultaSQL(
      "SELECT DISTINCT DOC.BDCODTIPODOC, COALESCE(DOC.BDIND_OPER, 0), COALESCE(DOC.BDCONDPGTO, 0) FROM " +
      prTroca.GetTabelaMovimento() + " DOC JOIN TMP_OKA_EMP_TMOVTROCA tmp ON (tmp.bdCODEMP = DOC.bdCODEMP AND tmp.bdCHAVE = "
      "DOC.bdCHAVE) WHERE " + prTroca.GetWhereChaveBetween("DOC", "BDCHAVE", true) +
      prTroca.GetCondicoesSQLCabecalho(tcaNenhum, "DOC", false) + " AND DOC.BDCODTIPODOC IS NOT NULL ORDER BY 1, 2, 3");
  TComponent wDono(nullptr);
  auto* wPR = TOKA_EMP_TMOVDEMAISDOCPRMGR::CreateMgr(&wDono, false);
  std::vector<int> w;
  for (const auto& l : r) {
    const int wTipo = static_cast<int>(l[0].AsInt64Def());
    const int wCond = static_cast<int>(l[2].AsInt64Def());
    if (wCond == 1 || std::find(w.begin(), w.end(), wTipo) != w.end()) continue;
    if (wPR->VerificaContaPR(static_cast<int>(wPlano[0][0].AsInt64Def()), wCond, wTipo, static_cast<int>(l[1].AsInt64Def()),
                             static_cast<int>(wPlano[0][1].AsInt64Def()), prTroca.GetReferenciaTroca()))
      w.push_back(wTipo);
  }
  return w;
}

}  // namespace uTroca_Global_lancamento_Padrao_YKMGR_Familias_

using namespace uTroca_Global_lancamento_Padrao_YKMGR_Familias_;

// ---- tests of the families

bool TTroca_Global_lancamento_Padrao_YKMGR::ExisteTrocaEmBrancoRetencao() const {
  for (const TParTroca* p : {&FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS, &FReceitaCSLL, &FReceitaINSS})
    if (p->Pedido() && VazioFamilia(p->De)) return true;
  return false;
}

bool TTroca_Global_lancamento_Padrao_YKMGR::AplicaTrocaLancPR() const {
  return FImovelPR.Pedido() && FLancamentoPRDe != FLancamentoPRPara && FTipoMovPRDe != FTipoMovPRPara;
}

bool TTroca_Global_lancamento_Padrao_YKMGR::ExisteTrocaEmBrancoPR() const {
  return AplicaTrocaLancPR() && VazioFamilia(FImovelPR.De) && FLancamentoPRDe <= 0 && FTipoMovPRDe < 0;
}

bool TTroca_Global_lancamento_Padrao_YKMGR::GetDeveContabilizarPR() const {
  return FImovelPR.Pedido() || FContaBancariaPR.Pedido() || FLancamentoPRDe != FLancamentoPRPara ||
         FTipoMovPRDe != FTipoMovPRPara;
}

// ---- payment condition

void TTroca_Global_lancamento_Padrao_YKMGR::ScriptCondicaoPagamento() {
  if (!AlteraCondicaoPagamento()) return;
  const int wDe = IndiceFamilia(FPagamento.De);
  const int wPara = IndiceFamilia(FPagamento.Para);
  if (wDe < 0 || wDe > 2 || wPara < 0 || wPara > 2)
    throw Exception("Troca global recusada: condição de pagamento \"" + Trim(FPagamento.De) + "\" → \"" +
                    Trim(FPagamento.Para) + "\" inválida (0 à vista, 1 a prazo, 2 outros).");
  const std::string e = std::to_string(FEmpresa);
  // Going on credit leaves the entries pending: from cash with justification 2, from other with 3.
  if (wPara == 1 && (wDe == 0 || wDe == 2))
    AddStatus(GetCondPgtoStatus(wDe), wDe == 0 ? 2 : 3, TextoCondicaoPagamento(wDe), TextoCondicaoPagamento(wPara));
  // The entries whose condition changes, with the new one (their installments are removed after the
  // script, unless they go on credit keeping them); a kind without installments has none to list.
  if (!GetTabelaParcelamento().empty()) {
    FScriptUpdate.push_back(TTrocaTemp::GetInsertParcelas_CondPgto(FEmpresa, FChaveMin, FChaveMax, wDe, wPara, "1",
                                                                   GetTabelaMovimento(), 0));
    if (FParcelaAutomatica && wPara == 1)
      FScriptUpdate.push_back("update TMP_OKA_EMP_TMOVTROCA_CONDPGTO set BDMANTERPARCELAS = 'TRUE' where BDCODEMP = " + e);
  }
  FScriptUpdate.push_back("update " + GetTabelaCondPgto() + " set BDCONDPGTO = " + std::to_string(wPara) + " where " +
                          GetWhereCondPgto(wDe));
  FTrocouPagamento = true;
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondPgtoStatus(int prDe) {
  return GetCondCampoInt("MOV.BDCONDPGTO", std::to_string(prDe)) + " AND " +
         GetCondicoesSQLCabecalho(tcaPagamento, "MOV", false);
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetWhereCondPgto(int prDe) {
  return GetCondCampoInt("BDCONDPGTO", std::to_string(prDe)) + " AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
         GetCondicoesSQLCabecalho(tcaPagamento, "", false);
}

void TTroca_Global_lancamento_Padrao_YKMGR::SetDadosParcelamentoAutomatico() {
  if (GetTabelaParcelamento().empty()) return;
  const std::string e = std::to_string(FEmpresa);
  // The settlements of the groups the user let go, of every kind (a group spans kinds), with their
  // rural-producer rows and the group's links (and through them its postings).
  if (!FBaixasAgrupadasExcluidas.empty()) {
    const std::string g = " AND BDORDEMAGRUP IN(" + FBaixasAgrupadasExcluidas + ")";
    std::vector<std::string> w;
    for (const char* k : {"ENT", "SAI", "SER"})
      w.push_back(std::string("DELETE FROM OKA_EMP_TMOV") + k + "PARPGTO_PR pr WHERE pr.BDCODEMP = " + e +
                  " AND EXISTS (SELECT 1 FROM OKA_EMP_TMOV" + k + "PARPGTO p WHERE p.BDCODEMP = pr.BDCODEMP AND "
                  "p.BDCHAVE = pr.BDCHAVE AND p.BDORDEMPAR = pr.BDORDEMPAR AND p.BDCODPGTOPAR = pr.BDCODPGTOPAR" + g + ")");
    for (const char* t : {"TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVSAIPARPGTO",
                          "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVF100PARPGTO"})
      w.push_back(std::string("DELETE FROM ") + t + " WHERE BDCODEMP = " + e + g);
    const std::string wErro = Executa_Script(w, true);
    if (!wErro.empty()) throw Exception(wErro);
  }
  if (!AlteraCondicaoPagamento()) return;
  const std::string wPar = GetTabelaParcelamento();
  // The installments that go take their settlements with them: the settlements' links (and, through
  // them, their postings), their rural-producer rows and the settlements themselves.
  const std::string wVai = "exists (select 1 from TMP_OKA_EMP_TMOVTROCA_CONDPGTO c where c.BDCODEMP = %e and "
                           "c.BDCHAVE = %k and ((c.BDCONDPGTOPARA <> 1) or (c.BDMANTERPARCELAS <> 'TRUE')))";
  auto wCondicao = [&](const std::string& prEmpresa, const std::string& prChave) {
    return StringReplace(StringReplace(wVai, "%e", prEmpresa, {rfReplaceAll}), "%k", prChave, {rfReplaceAll});
  };
  std::vector<std::string> w;
  w.push_back("delete from TOL_" + wPar + "PGTO tol where tol.BDCODEMP = " + e + " and " +
              wCondicao("tol.BDCODEMP", "tol.BDCHAVELAN"));
  // Other documents keep no rural-producer rows of their settlements.
  if (!GetDemaisDocumentos())
    w.push_back("delete from " + wPar + "PGTO_PR x where x.BDCODEMP = " + e + " and " + wCondicao("x.BDCODEMP", "x.BDCHAVE"));
  w.push_back("delete from " + wPar + "PGTO x where x.BDCODEMP = " + e + " and " + wCondicao("x.BDCODEMP", "x.BDCHAVE"));
  const std::string wDelete = TTrocaTemp::GetDeleteParcelas_CondPgto(FEmpresa, FChaveMin, FChaveMax, wPar, 0);
  if (!wDelete.empty()) w.push_back(wDelete);
  // The entries that went on credit get their automatic installment when the company generates
  // installments automatically (or the run was asked to).
  if (IndiceFamilia(FPagamento.Para) == 1) {
    const auto r = Conexao().ConsultaSQL("select UPPER(TRIM(COALESCE(BDLANCAPARCELAAUTO, ''))) from TEMPRESAS where BDCODEMP = " + e);
    if (FParcelaAutomatica || (!r.empty() && r[0][0].AsStringDef() == "TRUE")) ScriptParcelasAutomaticas(w);
  }
  const std::string wErro = Executa_Script(w, true);
  if (!wErro.empty()) throw Exception(wErro);
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::MontaScriptParcelamento() {
  const std::string e = std::to_string(FEmpresa);
  const bool wServico = FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido;
  // The entries on credit of the run whose condition changed, without installments: the value of
  // their items whose nature generates installments.
  const std::string wLancamentos =
      "select m.bdcodemp, m.bdchave, sum(it.bdvlrcontab) bdvalornota, max(" + GetCampoData("m") + ") bddata from " +
      GetTabelaMovimento() + " m left outer join " + GetTabelaItens() + " it on (it.bdcodemp = m.bdcodemp and "
      "it.bdchave = m.bdchave) left outer join oka_base_tnatop op on (op.bdcodnat = it.bdcodnat) where " +
      GetWhereChaveBetween("m", "BDCHAVE", true) + "m.BDCODEMP = " + e + " and m.BDCONDPGTO = 1 and exists (select 1 "
      "from TMP_OKA_EMP_TMOVTROCA_CONDPGTO c where c.BDCODEMP = m.BDCODEMP and c.BDCHAVE = m.BDCHAVE) and " +
      TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("m") + " and not exists(select p.bdcodemp, p.bdchave from " +
      GetTabelaParcelamento() + " p where p.bdcodemp = m.bdcodemp and p.bdchave = m.bdchave) and "
      "op.bdlancparcelamento = 'TRUE' group by m.bdcodemp, m.bdchave";
  const std::string wINSS = wServico ? "r.bdvlrinss"
                                     : "(select d.bdretinss from " + GetTabelaMovimentoDed() +
                                           " d where d.bdcodemp = mov.bdcodemp and d.bdchave = mov.bdchave)";
  auto wRetido = [](const char* prFlag, const std::string& prValor) {
    return std::string("iif(emp.") + prFlag + " = 'TRUE', coalesce(" + prValor + ", 0), 0)";
  };
  // One installment due 30 days after the entry's date; the PIS, COFINS, CSLL and IRRF withheld and
  // deducted by the company come off its value (ISSQN and INSS are only recorded with it).
  return "insert into " + GetTabelaParcelamento() + " (bdcodemp, bdchave, bdordempar, bdparcelapar, bddatavenctopar, "
         "bdvalorpar, bdvalorbruto, bdvalorretpis, bdvalorretcofins, bdvalorretcsll, bdvalorretirrf, bdvalorretissqn, "
         "bdvalorretinss) select lan.bdcodemp, lan.bdchave, 1, 1, dateadd(30 day to lan.bddata), (lan.bdvalornota - "
         "lan.bdvalorretpis - lan.bdvalorretcofins - lan.bdvalorretcsll - lan.bdvalorretirrf), lan.bdvalornota, "
         "lan.bdvalorretpis, lan.bdvalorretcofins, lan.bdvalorretcsll, lan.bdvalorretirrf, lan.bdvalorretissqn, "
         "lan.bdvalorretinss from (select mov.bdcodemp, mov.bdchave, mov.bdvalornota, mov.bddata, " +
         wRetido("BDRETPARPIS", "r.bdvlrpis") + " bdvalorretpis, " + wRetido("BDRETPARCOFINS", "r.bdvlrcofins") +
         " bdvalorretcofins, " + wRetido("BDRETPARCSLL", "r.bdvlrcsocial") + " bdvalorretcsll, " +
         wRetido("BDRETPARIRRF", "r.bdvlrir") + " bdvalorretirrf, " + wRetido("BDRETPARISSQN", "r.bdissret") +
         " bdvalorretissqn, " + wRetido("BDRETPARINSS", wINSS) + " bdvalorretinss from (" + wLancamentos +
         ") mov join VW_OKA_BASE_TEMPPARGER emp on (emp.bdcodemp = mov.bdcodemp) left join " + GetTabelaMovimentoRet() +
         " r on (r.bdcodemp = mov.bdcodemp and r.bdchave = mov.bdchave)) lan";
}

// ---- withholding family

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetCondicaoValidadeNatRend(const std::string& prTributo,
                                                                              const std::string& prAlias) {
  const TParTroca* p = prTributo == "PIS"      ? &FNatRendPIS
                       : prTributo == "COFINS" ? &FNatRendCOFINS
                       : prTributo == "CSLL"   ? &FNatRendCSLL
                       : prTributo == "IRRF"   ? &FNatRendIRRF
                                               : nullptr;
  if (!p || CodigoFamilia(p->Para).empty()) return {};
  const auto r = Conexao().ConsultaSQL("select BDDATAINI, BDDATAFIM from OKA_BASE_TNATREND where BDCODNATREND = " +
                                       CodigoFamilia(p->Para));
  if (r.empty()) return {};
  const std::string d = GetCampoData(prAlias);
  std::string w;
  auto wData = [](const TDateTime& prData) {
    int a = 0, m = 0, dd = 0;
    DecodeDate(prData, a, m, dd);
    char b[16];
    std::snprintf(b, sizeof b, "'%04d-%02d-%02d'", a, m, dd);
    return std::string(b);
  };
  if (!r[0][0].IsNull()) w = GetCondicaoAnd(w, d + " >= " + wData(r[0][0].AsDateTime()));
  if (!r[0][1].IsNull()) w = GetCondicaoAnd(w, d + " <= " + wData(r[0][1].AsDateTime()));
  return w;
}

void TTroca_Global_lancamento_Padrao_YKMGR::ScriptParFilho(const std::string& prTabela, const std::string& prColuna,
                                                           const TParTroca& prPar, const std::string& prTributoNatRend) {
  if (!prPar.Pedido() || prTabela.empty()) return;
  std::string wCabecalho = GetCondicoesSQLCabecalho(tcaNenhum, "", false);
  // A nature of income reaches only the entries dated inside its validity (that statement alone).
  if (!prTributoNatRend.empty()) wCabecalho = GetCondicaoAnd(wCabecalho, GetCondicaoValidadeNatRend(prTributoNatRend, ""));
  const std::string wPara = CodigoFamilia(prPar.Para);
  FScriptUpdate.push_back("UPDATE " + prTabela + " SET " + prColuna + " = " + GetIntNull(wPara) + " where " +
                          GetCondCampoInt(prColuna, CodigoFamilia(prPar.De)) + " AND (BDCODEMP = " +
                          std::to_string(FEmpresa) + ") AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
                          "(bdchave in ( select BDCHAVE FROM " + GetTabelaMovimento() + " WHERE " + wCabecalho + "))");
}

void TTroca_Global_lancamento_Padrao_YKMGR::IncluiRegistrosRetencao() {
  const std::string wCabecalho = GetCondicoesSQLCabecalho(tcaNenhum, "mov", false);
  auto wInsere = [&](const std::string& prTabela) {
    FScriptUpdate.push_back("insert into " + prTabela + "(BDCODEMP,BDCHAVE) select mov.bdcodemp,mov.bdchave from " +
                            GetTabelaMovimento() + " mov where " + GetWhereChaveBetween("mov", "BDCHAVE", true) +
                            wCabecalho + " AND ( not exists( select ret.bdcodemp from " + prTabela +
                            " ret where (mov.bdcodemp = ret.bdcodemp) AND (mov.BDCHAVE = ret.bdchave) ) )");
  };
  wInsere(GetTabelaMovimentoRet());
  if (FTipoLancamento == tltServicoEmitido || FTipoLancamento == tltServicoRecebido) wInsere(GetTabelaMovimentoDed());
  // An INSS code from empty also needs the deduction rows of the outgoing entries.
  if (FTipoLancamento == tltSaida && FReceitaINSS.Pedido() && VazioFamilia(FReceitaINSS.De))
    wInsere(GetTabelaMovimentoDed());
}

void TTroca_Global_lancamento_Padrao_YKMGR::ScriptRetencoes() {
  const std::string wRet = GetTabelaMovimentoRet();
  // The incoming entries keep no withholding nature.
  if (FNaturezaRetencao.Pedido() && FTipoLancamento == tltEntrada)
    throw Exception("Troca global recusada: as entradas não têm natureza da retenção.");
  if (FReceitaINSS.Pedido() && GetTabelaMovimentoRetINSS().empty())
    throw Exception("Troca global recusada: o código de receita do INSS retido é só de saídas e serviços.");
  if (ExisteTrocaEmBrancoRetencao()) IncluiRegistrosRetencao();
  ScriptParFilho(wRet, "BDCODIND_NAT_RET", FNaturezaRetencao);
  ScriptParFilho(wRet, "BDCODRECPIS", FReceitaPIS);
  ScriptParFilho(wRet, "BDCODRECCOFINS", FReceitaCOFINS);
  ScriptParFilho(wRet, "BDCODRECCSOCIAL", FReceitaCSLL);
  ScriptParFilho(GetTabelaMovimentoRetINSS(), "BDCODRECINSS", FReceitaINSS);
  ScriptParFilho(wRet, "BDNATRENDPIS", FNatRendPIS, "PIS");
  ScriptParFilho(wRet, "BDNATRENDCOFINS", FNatRendCOFINS, "COFINS");
  ScriptParFilho(wRet, "BDNATRENDCSLL", FNatRendCSLL, "CSLL");
  // The IRRF nature of income of services lives in their items.
  if (wRet == "OKA_EMP_TMOVSERRET")
    ScriptParFilho("OKA_EMP_TMOVSERITENS", "BDNATRENDIR", FNatRendIRRF, "IRRF");
  else
    ScriptParFilho(wRet, "BDNATRENDIRRF", FNatRendIRRF, "IRRF");
}

// ---- rural-producer family

void TTroca_Global_lancamento_Padrao_YKMGR::DeletarRegistrosPRVazio() {
  const std::string o = GetWhereOrdemPR();
  FScriptUpdate.push_back(" DELETE FROM " + GetTabelaLancPR() + " PR  WHERE " + GetWhereChaveBetween("", "BDCHAVE", true) +
                          "(bdchave in ( select BDCHAVE FROM " + GetTabelaMovimento() + " WHERE " +
                          GetCondicoesSQLCabecalho(tcaNenhum, "", false) + " )) " +
                          (o.empty() ? std::string() : " and (" + o + ") ") +
                          " AND (PR.BDCODEMP = " + std::to_string(FEmpresa) + ") AND BDCODIMOVRUR IS NULL "
                          " AND BDTIPMOV IS NULL AND BDCTACOR IS NULL  AND BDTIPLAN IS NULL AND BDTIPDOC IS NULL ");
}

std::vector<int> TTroca_Global_lancamento_Padrao_YKMGR::ValidarContaPRCodNat() {
  // The natures the items will have after the replace, of the selected entries not on credit.
  const std::string e = std::to_string(FEmpresa);
  const auto wPlano = Conexao().ConsultaSQL("SELECT SP.BDCODPLANOONLINE, SP.BDCODPLAPADRAO FROM SP_CONSULTAEMPRESAS_SIS(" +
                                            std::to_string(GetReferenciaTroca()) + ", " + e + ", NULL) SP");
  if (wPlano.empty() || wPlano[0][0].AsInt64Def() == 0) return {};
  const std::string wPlanoOnline = std::to_string(wPlano[0][0].AsInt64Def());
  const std::string wPlanoContas = std::to_string(wPlano[0][1].AsInt64Def());
  const auto r = Conexao().ConsultaSQL(
      "SELECT DISTINCT i.BDCODNAT, mov.BDCONDPGTO FROM " + GetTabelaMovimento() + " mov JOIN " + GetTabelaItens() +
      " i ON (i.bdCODEMP = mov.bdCODEMP AND i.bdCHAVE = mov.bdCHAVE) JOIN TMP_OKA_EMP_TMOVTROCA tmp ON "
      "(tmp.bdCODEMP = mov.bdCODEMP AND tmp.bdCHAVE = mov.bdCHAVE) JOIN OKA_BASE_TNATOP NAT ON NAT.BDCODNAT = i.BDCODNAT "
      "WHERE " + GetWhereChaveBetween("mov", "BDCHAVE", true) + "(mov.bdCODEMP = " + e + ") AND "
      "(NAT.BDCONTABILIZA = 'TRUE') AND (COALESCE(mov.BDCONDPGTO, 0) <> 1)");
  std::vector<int> w;
  for (const auto& l : r) {
    const int wNat = static_cast<int>(l[0].AsInt64Def());
    // The provision account of the nature's value: credit for the natures of entries (1 to 3),
    // debit for the others; of the "other" formula for condition 2.
    const std::string wFormula = (l[1].AsInt64Def() == 2 ? "NATOLAN(" : "NATVLAN(") + std::to_string(wNat) + ")";
    const std::string wConta = std::to_string(wNat).substr(0, 1) <= "3" ? "BDCONTACREDPROV" : "BDCONTADEBPROV";
    const auto c = Conexao().ConsultaSQL(
        "SELECT FIRST 1 1 FROM TCONF_CONTAS_ONLINE o JOIN PLANOS_TPLA p ON (p.BDCODTPLA = o." + wConta +
        ") WHERE o.BDCODPLANOONLINE = " + wPlanoOnline + " AND o.BDFORMULA = '" + wFormula +
        "' AND p.BDCODPLAPADRAO = " + wPlanoContas + " AND (UPPER(p.BDCTACAIXAPR) = 'TRUE' OR UPPER(p.BDCTABANCOPR) = 'TRUE')");
    if (!c.empty()) w.push_back(wNat);
  }
  return w;
}

void TTroca_Global_lancamento_Padrao_YKMGR::IncluiRegistrosPR() {
  if (!ExisteTrocaEmBrancoPR()) return;
  // Other documents have no items: their rows are chosen by document type and carry the operation
  // type; the other kinds' rows, one per item, by the item's nature.
  const bool wDemais = GetDemaisDocumentos();
  if (!wDemais && GetTabelaItens().empty()) return;
  const std::vector<int> wCodigos = wDemais ? ValidarContaPRTipoDoc(*this, FEmpresa) : ValidarContaPRCodNat();
  if (wCodigos.empty()) return;
  std::string wLista;
  for (int n : wCodigos) wLista += (wLista.empty() ? "" : ",") + std::to_string(n);
  const std::string t = GetTabelaLancPR();
  FScriptUpdate.push_back(
      "insert into " + t + " (BDCODEMP,BDCHAVE,BDCODTER, BDTIPDOC" + (wDemais ? ",BDTIPOPE " : ",BDORDEM ") +
      ") select mov.BDCODEMP,mov.BDCHAVE,mov.BDCODTER, 0 " +
      (wDemais ? std::string(",  IIF(MOV.BDIND_OPER = 1, 0, 1) BDTIPOPE ") : std::string(",I.BDORDEM ")) + " from " +
      GetTabelaMovimento() + " mov " +
      (wDemais ? " where MOV.BDCODTIPODOC IN (" + wLista + ")"
               : "JOIN " + GetTabelaItens() + " i ON (i.bdCODEMP = mov.bdCODEMP AND i.bdCHAVE = mov.bdCHAVE)  where "
                 "I.BDCODNAT IN (" + wLista + ")") +
      " AND COALESCE(mov.BDCONDPGTO, 0) <> 1 AND " + GetWhereChaveBetween("mov", "BDCHAVE", true) +
      GetCondicoesSQLCabecalho(tcaNenhum, "mov", false) +
      " AND not exists( select PR.bdcodemp from " + t + " PR where (mov.bdcodemp = PR.bdcodemp) AND "
      "(mov.BDCHAVE = PR.bdchave)" + (wDemais ? std::string() : std::string(" AND (I.BDORDEM = PR.BDORDEM)")) + "  )");
}

void TTroca_Global_lancamento_Padrao_YKMGR::ScriptProdutorRural() {
  if (!GetDeveContabilizarPR()) return;
  const std::string t = GetTabelaLancPR();
  if (AplicaTrocaLancPR()) DeletarRegistrosPRVazio();
  IncluiRegistrosPR();
  const std::string o = GetWhereOrdemPR();
  // Only the entries that are not on credit are touched.
  auto wPar = [&](const std::string& prSet, const std::string& prDe) {
    FScriptUpdate.push_back("UPDATE " + t + " PR SET " + prSet + " where " + prDe + " AND (BDCODEMP = " +
                            std::to_string(FEmpresa) + ") AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
                            "(bdchave in ( select BDCHAVE FROM " + GetTabelaMovimento() + " WHERE " +
                            GetCondicoesSQLCabecalho(tcaNenhum, "", false) + " AND COALESCE(BDCONDPGTO, 0) <> 1  )) " +
                            (o.empty() ? std::string() : " and (" + o + ") "));
  };
  if (FImovelPR.Pedido())
    wPar("BDCODIMOVRUR = " + GetIntNull(CodigoFamilia(FImovelPR.Para)),
         GetCondCampoInt("BDCODIMOVRUR", CodigoFamilia(FImovelPR.De)));
  if (FLancamentoPRDe != FLancamentoPRPara)
    wPar("BDTIPLAN = " + (FLancamentoPRPara <= 0 ? std::string("NULL") : std::to_string(FLancamentoPRPara - 1)),
         " BDTIPLAN " + GetIntNullCombo(FLancamentoPRDe - 1));
  if (FTipoMovPRDe != FTipoMovPRPara)
    wPar("BDTIPMOV = " + (FTipoMovPRPara < 0 ? std::string("NULL") : std::to_string(FTipoMovPRPara)),
         " BDTIPMOV " + GetIntNullCombo(FTipoMovPRDe));
  if (FContaBancariaPR.Pedido())
    wPar("BDCTACOR = " + GetIntNull(CodigoFamilia(FContaBancariaPR.Para)),
         GetCondCampoInt("BDCTACOR", CodigoFamilia(FContaBancariaPR.De)));
}

}  // namespace escrita

// ---- import batch under review

namespace escrita {

namespace uTroca_Global_lancamento_Padrao_YKMGR_Familias_ {

TDAOFactory* AgregadoFamilia(TDAOFactory& prDAO, const char* prClasse) {
  for (TDAOFactory* d : prDAO.GetAggregates())
    if (d && d->InheritsFrom(prClasse)) return d;
  return nullptr;
}

int InteiroFamilia(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Whether prFilho's current row belongs to the header (prEmpresa, prChave).
bool DoCabecalho(TDAOFactory& prFilho, int prEmpresa, int prChave) {
  return InteiroFamilia(prFilho, "BDCODEMP") == prEmpresa && InteiroFamilia(prFilho, "BDCHAVE") == prChave;
}

// The header's row of prFilho, appended with company and key when it has none.
void GaranteLinhaFilha(TDAOFactory& prFilho, int prEmpresa, int prChave) {
  for (prFilho.First(); !prFilho.Eof(); prFilho.Next())
    if (DoCabecalho(prFilho, prEmpresa, prChave)) return;
  prFilho.Append();
  prFilho.FN("BDCODEMP").SetAsInteger(prEmpresa);
  prFilho.FN("BDCHAVE").SetAsInteger(prChave);
  prFilho.Post();
}

// The column prCampo of the current row takes para when it holds de (an empty de: null or 0).
void TrocaCodigoLinha(TDAOFactory& prFilho, const char* prCampo, const TParTroca& prPar) {
  if (!prPar.Pedido()) return;
  TField* f = prFilho.FindField(prCampo);
  if (!f) return;
  const std::string wDe = CodigoFamilia(prPar.De);
  const bool wIgual = wDe.empty() || wDe == "0" ? (f->IsNull() || f->AsInteger() == 0)
                                                : (!f->IsNull() && std::to_string(f->AsInteger()) == wDe);
  if (!wIgual) return;
  const std::string wPara = CodigoFamilia(prPar.Para);
  if (wPara.empty() || wPara == "0")
    f->Clear();
  else
    f->SetAsInteger(static_cast<int>(std::stoll(wPara)));
}

}  // namespace uTroca_Global_lancamento_Padrao_YKMGR_Familias_

bool TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesDaoComum(TDAOFactory& prMovimento) {
  // The row's number read as a number (its digits).
  auto wNumero = [&](const std::string& prCampo, int64_t& prValor) {
    TField* f = prMovimento.FindField(prCampo);
    const std::string d = f && !f->IsNull() ? SoNumeros(Trim(f->AsString())).substr(0, 15) : std::string();
    prValor = d.empty() ? 0 : std::stoll(d);
    return f != nullptr;
  };
  const std::string wIni = SoNumeros(Trim(FNUMDOCINI)).substr(0, 15);
  const std::string wFim = SoNumeros(Trim(FNUMDOCFIM)).substr(0, 15);
  int64_t n = 0;
  if (!wIni.empty() && wNumero(GetCampoNumDocIni(), n) && n < std::stoll(wIni)) return false;
  if (!wFim.empty() && wNumero(GetCampoNumDocFim(), n) && n > std::stoll(wFim)) return false;
  if (FPagamentoFiltro >= 0 && prMovimento.FindField("BDCONDPGTO") &&
      InteiroFamilia(prMovimento, "BDCONDPGTO") != FPagamentoFiltro)
    return false;
  if (!FParticipantesLista.empty() && prMovimento.FindField("BDCODTER")) {
    bool wTem = false;
    for (int t : FParticipantesLista) wTem = wTem || t == InteiroFamilia(prMovimento, "BDCODTER");
    if (!wTem) return false;
  }
  if (TField* f = prMovimento.FindField(GetCampoValor()); f) {
    const Currency v = f->IsNull() ? Currency() : f->AsCurrency();
    if (FVlrIgualA > Currency() && v != FVlrIgualA) return false;
    if (FVlrMenorQue > Currency() && v > FVlrMenorQue) return false;
    if (FVlrMaiorQue > Currency() && v < FVlrMaiorQue) return false;
  }
  return true;
}

void TTroca_Global_lancamento_Padrao_YKMGR::DeletaParcelamentoDao(TDAOFactory& prMovimento) {
  TDAOFactory* p = AgregadoFamilia(prMovimento, "TMovParMGR");
  if (!p) return;
  const int e = InteiroFamilia(prMovimento, "BDCODEMP"), k = InteiroFamilia(prMovimento, "BDCHAVE");
  p->First();
  while (!p->Eof()) {
    if (DoCabecalho(*p, e, k))
      p->Delete();
    else
      p->Next();
  }
}

void TTroca_Global_lancamento_Padrao_YKMGR::AplicaTrocaDaoComum(TDAOFactory& prMovimento) {
  const int e = InteiroFamilia(prMovimento, "BDCODEMP"), k = InteiroFamilia(prMovimento, "BDCHAVE");
  // The payment condition of a row holding de; a row taken from on credit to cash or other loses its
  // installments (only a row whose condition changed).
  const int wDe = IndiceFamilia(FPagamento.De), wPara = IndiceFamilia(FPagamento.Para);
  if (wDe >= 0 && wPara >= 0 && wDe != wPara)
    if (TField* f = prMovimento.FindField("BDCONDPGTO"); f && !f->IsNull() && f->AsInteger() == wDe) {
      f->SetAsInteger(wPara);
      if (wDe == 1 && (wPara == 0 || wPara == 2)) DeletaParcelamentoDao(prMovimento);
    }
  // The INSS receipt code of the deduction rows.
  if (FReceitaINSS.Pedido() && !GetTabelaMovimentoRetINSS().empty())
    if (TDAOFactory* d = AgregadoFamilia(prMovimento, "TOKA_EMP_TMOVDEDPADRAOMGR")) {
      GaranteLinhaFilha(*d, e, k);
      for (d->First(); !d->Eof(); d->Next()) {
        if (!DoCabecalho(*d, e, k)) continue;
        d->Edit();
        TrocaCodigoLinha(*d, "BDCODRECINSS", FReceitaINSS);
        d->Post();
      }
    }
  // The withholding codes and natures of income of the withholding rows.
  bool wRetencao = false;
  for (const TParTroca* p : {&FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS, &FReceitaCSLL, &FNatRendPIS,
                             &FNatRendCOFINS, &FNatRendCSLL, &FNatRendIRRF})
    wRetencao = wRetencao || p->Pedido();
  if (!wRetencao) return;
  TDAOFactory* r = AgregadoFamilia(prMovimento, "TRetencaoPadraoDAOMGR");
  if (!r) return;
  GaranteLinhaFilha(*r, e, k);
  for (r->First(); !r->Eof(); r->Next()) {
    if (!DoCabecalho(*r, e, k)) continue;
    r->Edit();
    TrocaCodigoLinha(*r, "BDCODIND_NAT_RET", FNaturezaRetencao);
    TrocaCodigoLinha(*r, "BDCODRECPIS", FReceitaPIS);
    TrocaCodigoLinha(*r, "BDCODRECCOFINS", FReceitaCOFINS);
    TrocaCodigoLinha(*r, "BDCODRECCSOCIAL", FReceitaCSLL);
    TrocaCodigoLinha(*r, "BDNATRENDPIS", FNatRendPIS);
    TrocaCodigoLinha(*r, "BDNATRENDCOFINS", FNatRendCOFINS);
    TrocaCodigoLinha(*r, "BDNATRENDCSLL", FNatRendCSLL);
    TrocaCodigoLinha(*r, "BDNATRENDIRRF", FNatRendIRRF);
    r->Post();
  }
}

}  // namespace escrita

// ---- problem texts

namespace escrita {

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetNomeTipoOnline(TTipoOnlineNat prTipo) {
  // The names of the item accounting's missing-account messages, for the kinds a replace posts.
  return prTipo >= ttoLan && prTipo <= ttoISS ? TLancamentoItemPadraoMGR::PalavrasTipoOnline(prTipo, "") : std::string();
}

void TTroca_Global_lancamento_Padrao_YKMGR::SetInconsistencias(TTipoOnlineNat prTipo, const std::string& prComplemento) {
  std::string w;
  const auto r = Conexao().ConsultaSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                       std::to_string(GetReferenciaTroca()) + ", " + std::to_string(FEmpresa) + ", NULL) SP");
  if (!r.empty() && r[0][0].AsInt64Def() > 0) w = "Plano de contabilização: " + std::to_string(r[0][0].AsInt64Def()) + ". ";
  SetInconsistencias(w + " Conta(s) do \"" + GetNomeTipoOnline(prTipo) +
                         "\" não informada(s) para configuração do plano de contabilização da empresa",
                     prComplemento);
}

std::string TTroca_Global_lancamento_Padrao_YKMGR::GetDescricaoReceita(TTipoOnlineNat prTipo, const std::string& prCodigo) {
  std::string w;
  switch (prTipo) {
    case ttoRETPIS: w = "PIS "; break;
    case ttoRETCOF: w = "Cofins "; break;
    case ttoRETCS: w = "CS "; break;
    case ttoRETINSS: w = "INSS "; break;
    case ttoRETISS: w = "ISS "; break;
    case ttoRETIR: w = "IR "; break;
    default: break;
  }
  return w + "(código " + prCodigo + ")";
}

}  // namespace escrita
