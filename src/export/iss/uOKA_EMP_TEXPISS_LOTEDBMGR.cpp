#include "export/iss/uOKA_EMP_TEXPISS_LOTEDBMGR.h"

#include "platform/kvt/String_KVT.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_EMP_TEXPISS_LOTEMGR* TOKA_EMP_TEXPISS_LOTEMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TEXPISS_LOTEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TEXPISS_LOTE", prCad, false, false, "", "tbOKA_EMP_TEXPISS_LOTE"));
}

TOKA_EMP_TEXPISS_LOTEMGR* TOKA_EMP_TEXPISS_LOTEMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TEXPISS_LOTE", prCad, false, false, "", "tbOKA_EMP_TEXPISS_LOTE");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TEXPISS_LOTEMGR>(prOwner, w);
}

std::string TDadosLote::GetSqlUpdateOrInsert(int prNumeroLote, int prReferencia) const {
  return Format_KVT(
      "update or insert into OKA_EMP_TEXPISS_LOTE(BDCODTIPOISS, BDCODEMP, BDLOTE, BDREFERENCIA) VALUES(%d,%d,%d,%d) "
      "MATCHING(BDCODTIPOISS, BDCODEMP);",
      {FCodigoTipoISSExportacao, FCodigoEmpresa, prNumeroLote, prReferencia});
}

void TListaLote::Registra(int prCodTipoISS, int prCodEmp) {
  const std::string wChave = IntToStr(prCodTipoISS) + "-" + IntToStr(prCodEmp);
  for (auto& [k, d] : FItens)
    if (k == wChave) {
      d.SetCodigoEmpresa(prCodEmp);
      return;
    }
  FItens.emplace_back(wChave, TDadosLote(prCodTipoISS));
  FItens.back().second.SetCodigoEmpresa(prCodEmp);
}

}  // namespace escrita
