#include "core/uControlaConsultaSelectCFOP.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TControlaConsultaSelectCFOP::TControlaConsultaSelectCFOP(TComponent* prOwner) : TComponent(prOwner) {
  FSQL = TSQLMGR::CreateMgr(this);
  Clear();
}

void TControlaConsultaSelectCFOP::Clear() { FSQL->CommandText("delete from oka_select_cfop", eaExecute); }

void TControlaConsultaSelectCFOP::ClearAll() {
  Clear();
  FSelected.clear();
}

void TControlaConsultaSelectCFOP::Execute() {
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaSelecionaCFOP", this, {TObjetoTela(static_cast<TComponent*>(this))});
}

bool TControlaConsultaSelectCFOP::Load() {
  Clear();
  std::vector<std::string> wScript;
  for (int c : FSelected) {
    TTextoSQL s("insert into oka_select_cfop (BDCODNAT) values (");
    s << c << ")";
    wScript.push_back(s.Texto());
  }
  wScript.push_back(
      "delete from oka_select_cfop s where exists (select 1 from OKA_BASE_TNATOP n where n.BDCODNAT = s.BDCODNAT "
      "and n.BDTIPONAT = 0)");
  const std::string wErro = FSQL->Executa_Script(wScript);
  if (wErro.empty()) return true;
  DlgErroOk("Erro ao guardar CFOPs para o relatório!\rErro: " + wErro);
  return false;
}

}  // namespace escrita
