// The global replace of incoming goods entries: entry date and FUNDAP.

#include "replace/uTrocaGlobalEntradaMGR.h"

#include <algorithm>

#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalEntradaMGR_ {

std::string DataTrocaEntrada(TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  char w[16];
  std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, d);
  return w;
}

std::string LiteralFUNDAP(const std::string& prIndice) {
  return Trim(prIndice) == "0" ? std::string("'TRUE'") : std::string("'FALSE'");
}

}  // namespace uTrocaGlobalEntradaMGR_

using namespace uTrocaGlobalEntradaMGR_;

void TTrocaDadosES::AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prWhere) const {
  if (Trim(FFUNDAP.De) == Trim(FFUNDAP.Para)) return;
  if (Trim(FFUNDAP.Para).empty()) throw Exception("Troca global recusada: informe o FUNDAP que substitui o atual.");
  prScript.push_back("UPDATE OKA_EMP_TMOVENT SET BDFUNDAP = " + LiteralFUNDAP(FFUNDAP.Para) +
                     (Trim(FFUNDAP.De).empty() ? std::string(" where BDFUNDAP is null")
                                               : " where COALESCE(BDFUNDAP,'FALSE') = " + LiteralFUNDAP(FFUNDAP.De)) +
                     " AND " + prWhere);
}

TTrocaGlobalEntradaMGR* TTrocaGlobalEntradaMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TTrocaGlobalEntradaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(tltEntrada);
  return w;
}

void TTrocaGlobalEntradaMGR::BeforeExecute() {
  TTrocaGlobalLancamentoEntSaiMGR::BeforeExecute();
  if (FQtdSelecionados == 0 || FTrocaAbortada == 2 || FDataEntradaPara.IsEmpty()) return;
  Pergunta("A troca da data de entrada mexe na contabilização dos lançamentos, caso prossiga a contabilização será "
           "alterada! Deseja continuar a troca?");
}

bool TTrocaGlobalEntradaMGR::DeveRecontabilizar() const {
  return !FDataEntradaPara.IsEmpty() || TTrocaGlobalLancamentoEntSaiMGR::DeveRecontabilizar();
}

void TTrocaGlobalEntradaMGR::DeleteLancamentoAuxiliares(const std::string& prSufixo) {
  TTrocaGlobalLancamentoEntSaiMGR::DeleteLancamentoAuxiliares(prSufixo);
  if (prSufixo != "DIF") return;
  const std::string wPara = SoNumeros(Trim(FCFOP.Para));
  const std::string wDe = SoNumeros(Trim(FCFOP.De));
  if (wPara.empty()) return;
  const std::string e = std::to_string(FEmpresa);
  FScriptUpdate.push_back(
      "delete from TOL_OKA_EMP_TMOVENTOCO_GIASP t where t.BDCODEMP = " + e + " and " +
      GetWhereChaveBetween("t", "BDCHAVE", true) + "exists (select 1 from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT AUX on "
      "(AUX.BDCODEMP = i.BDCODEMP and AUX.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = t.BDCODEMP and i.BDCHAVE = t.BDCHAVE and "
      "i.BDORDEM = t.BDORDEM and " + GetCondCampoInt("i.BDCODNAT", wDe) + " and " +
      GetCondicoesSQLCabecalho(tcaNenhum, "AUX", false) + ") and not exists (select 1 from OKA_BASE_TNATOP nat where "
      "nat.BDCODNAT = " + std::to_string(std::stoll(wPara.substr(0, 18))) + " and upper(nat.BDLANDIFALIQNAT) = 'TRUE')");
}

void TTrocaGlobalEntradaMGR::ScriptMercadorias() {
  TTrocaGlobalLancamentoEntSaiMGR::ScriptMercadorias();
  const std::string wOnde = "(BDCODEMP = " + std::to_string(FEmpresa) + ") AND " +
                            GetWhereChaveBetween("", "BDCHAVE", true) +
                            RestricaoLancamento("BDCHAVE", tcaNenhum, false);
  // Entries issued after the new date keep theirs; the postings of those that take it are written
  // again on it (the accounting dates the entries by their entry date).
  if (!FDataEntradaPara.IsEmpty()) {
    const std::string d = DataTrocaEntrada(FDataEntradaPara);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimento() + " SET BDDATAENTRADAENT = " + d +
                            " where (BDCODEMP = " + std::to_string(FEmpresa) + ") AND BDDATAEMISSAO <= " + d +
                            " AND " + GetWhereChaveBetween("", "BDCHAVE", true) +
                            RestricaoLancamento("BDCHAVE", tcaNenhum, true));
  }
  FDadosES.AddScriptUpdate(FScriptUpdate, wOnde);
  if (FCSTPISNF.Pedido()) ScriptC500(true, wOnde);
  if (FCSTCOFINSNF.Pedido()) ScriptC500(false, wOnde);
  if (FTipo2134.Pedido()) {
    auto wIndice = [](const std::string& prTexto) {
      const std::string d = SoNumeros(Trim(prTexto));
      const int i = d.empty() || d != Trim(prTexto) ? -1 : std::stoi(d.substr(0, 9));
      return i < 1 ? 0 : i;
    };
    if (!Trim(FTipo2134.Para).empty() && SoNumeros(Trim(FTipo2134.Para)) != Trim(FTipo2134.Para))
      throw Exception("Troca global recusada: tipo 2134 \"" + Trim(FTipo2134.Para) + "\" não é um número.");
    const int wDe = wIndice(FTipo2134.De);
    const std::string wNat = GetCondicoesSQLCFOP("prod", false);
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimentoProd() + " prod SET BDTIPO2134 = " +
                            std::to_string(wIndice(FTipo2134.Para)) + " where " +
                            GetCondCampoInt("prod.BDTIPO2134", wDe == 0 ? std::string() : std::to_string(wDe)) +
                            " AND (prod.BDCODEMP = " + std::to_string(FEmpresa) + ") AND " +
                            GetWhereChaveBetween("prod", "BDCHAVE", true) +
                            RestricaoLancamento("prod.BDCHAVE", tcaNenhum, true) +
                            (wNat.empty() ? std::string() : " and " + wNat) + GetCondicaoProduto("prod"));
  }
}

void TTrocaGlobalEntradaMGR::ScriptC500(bool prPIS, const std::string& prOnde) {
  const TParTroca& wPar = prPIS ? FCSTPISNF : FCSTCOFINSNF;
  const std::string wColuna = prPIS ? "BDCODCSTPIS" : "BDCODCSTCOF";
  const std::string wDe = Trim(wPar.De).empty() ? std::string() : std::to_string(CodigoCST(prPIS, wPar.De));
  const std::string wPara = Trim(wPar.Para).empty() ? std::string(" NULL ") : std::to_string(CodigoCST(prPIS, wPar.Para));
  const std::string e = std::to_string(FEmpresa);
  // The complement rows the update needs, once in the script.
  const std::string wStub = "insert into OKA_EMP_TC500ENT (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from "
                            "OKA_EMP_TMOVENT mov where (mov.BDCODEMP = " + e + ") and " +
                            GetWhereChaveBetween("mov", "BDCHAVE", true) + "mov.BDMODELO in (6, 28, 29) and " +
                            GetCondicoesSQLCabecalho(tcaNenhum, "MOV", false) +
                            " and not exists (select 1 from OKA_EMP_TC500ENT c500 where c500.BDCODEMP = mov.BDCODEMP "
                            "and c500.BDCHAVE = mov.BDCHAVE)";
  if (std::find(FScriptUpdate.begin(), FScriptUpdate.end(), wStub) == FScriptUpdate.end()) FScriptUpdate.push_back(wStub);
  FScriptUpdate.push_back("update OKA_EMP_TC500ENT set " + wColuna + " = " + wPara + " where " +
                          GetCondCampoInt(wColuna, wDe) + " and " + prOnde);
}

}  // namespace escrita
