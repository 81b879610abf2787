// The global replace of incoming goods entries: entry date and FUNDAP.

#include "replace/uTrocaGlobalEntradaMGR.h"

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
}

}  // namespace escrita
