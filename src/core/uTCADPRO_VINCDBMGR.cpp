#include "core/uTCADPRO_VINCDBMGR.h"

#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

TCADPRO_VINCMGR* TCADPRO_VINCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TCADPRO_VINCMGR>(prOwner, LigacaoTabela("TCADPRO_VINC", prCad, false, false, "", "TBTCADPRO_VINC"));
}

int TCADPRO_VINCMGR::GetCodigoNovo() { return CodigoNovoProduto(*this); }

TCADPRO_VINCMGR* TCADPRO_VINCMGR::GetDAOProduto(TComponent* prOwner, const Variant& prCODEMP,
                                                TObjListaDAOConsulta* prObjListaDaoConsulta) {
  return GetDAOListaConsulta<TCADPRO_VINCMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); },
      [&](TCADPRO_VINCMGR* w) {
        const int64_t wEmp = prCODEMP.IsNull() ? 0 : prCODEMP.AsInt64Def();
        std::string s = "select * from TCADPRO_VINC";
        if (wEmp > 0) s += " where BDCODEMP = " + std::to_string(wEmp);
        w->CommandText(s + " order by BDCODEMP, BDCODPROD");
      });
}

}  // namespace escrita
