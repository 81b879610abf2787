#include "platform/kvt/dao/EmpresasMGR.h"

#include <memory>

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TEmpresasMGR* TEmpresasMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TEmpresasMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTEMPRESAS", "TEMPRESAS", 0,
                                            tpTable, "");
}

std::vector<int> TEmpresasMGR::GetListaEmpresaMatrizFilial(TComponent* /*prOwner*/, int prCodEmp) {
  std::unique_ptr<TEmpresasMGR> w(CreateMgr(nullptr, false));
  // The head office: the company's own BDCODMATRIZ when set, else the company itself.
  TTextoSQL m("SELECT COALESCE(NULLIF(BDCODMATRIZ, 0), BDCODEMP) AS BDMATRIZ FROM TEMPRESAS WHERE BDCODEMP = ");
  m << prCodEmp;
  w->CommandText(m.Texto());
  if (w->Eof()) return {};
  const int wMatriz = w->FN("BDMATRIZ").AsInteger();
  TTextoSQL f("SELECT BDCODEMP FROM TEMPRESAS WHERE BDCODEMP = ");
  f << wMatriz << " OR BDCODMATRIZ = " << wMatriz << " ORDER BY IIF(BDCODEMP = " << wMatriz << ", 0, 1), BDCODEMP";
  w->CommandText(f.Texto());
  std::vector<int> wLista;
  for (w->First(); !w->Eof(); w->Next()) wLista.push_back(w->GetCODEMP());
  return wLista;
}

}  // namespace escrita
