#include "reports/conference/uSQLRelConfValores.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TSQLRelConfValores::TSQLRelConfValores(TComponent* prOwner) : FOwner(prOwner) {
  FDaoEmpresa = TEmpresasMGR::CreateMgr(prOwner, false);
  FLista = new TStringListSQL();
}

TSQLRelConfValores::~TSQLRelConfValores() {
  delete FClientDataSetEmpresa;
  delete FDaoEmpresa;
  delete FDataSourceEmpRef;
  delete FLista;
}

void TSQLRelConfValores::Execute() {}

bool TSQLRelConfValores::Marcado(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->Checked(); }

int TSQLRelConfValores::IndiceTipLan() const {
  const int i = FTipLan ? FTipLan->ItemIndex() : 0;
  return i == 1 || i == 2 ? i : 0;
}

std::string TSQLRelConfValores::GetDataStr() const {
  return "between '" + FDataIni->GetData_Americano() + "' and '" + FDataFim->GetData_Americano() + "'";
}

std::string TSQLRelConfValores::GetWhereEmpresa(const std::string& prAlias) const {
  if (!FEditCodEmp || FEditCodEmp->GetListaSelecionados().empty()) return std::string();
  return FEditCodEmp->GetSQLMultiSelectString(prAlias + "BDCODEMP").Texto();
}

std::string TSQLRelConfValores::GetWhereEmpresaCabecalho(const std::string& prAlias) { return GetWhereEmpresa(prAlias); }

void TSQLRelConfValores::GravaCodigosEmpresa() {
  delete FClientDataSetEmpresa;
  FClientDataSetEmpresa = new TClientDataSet(FOwner);
  FClientDataSetEmpresa->Close();
  FClientDataSetEmpresa->ClearFieldDefs();
  FClientDataSetEmpresa->AddFieldDef("BDCODEMP", ftInteger);
  FClientDataSetEmpresa->ClearIndexDefs();
  FClientDataSetEmpresa->CreateDataSet();
  FClientDataSetEmpresa->SetIndexFieldNames("BDCODEMP");
  FClientDataSetEmpresa->SetLogChanges(false);

  std::string wSQL = "select * from TEMPRESAS aux ";
  const std::string wCond = GetWhereEmpresaCabecalho("AUX.");
  if (!wCond.empty()) wSQL += " where (" + wCond + ") ";
  FDaoEmpresa->CommandText(wSQL + " order by aux.BDCODEMP");
  FDaoEmpresa->First();

  delete FDataSourceEmpRef;
  FDataSourceEmpRef = new TDataSource(FOwner);
  FDataSourceEmpRef->SetDataSet(FClientDataSetEmpresa);
}

bool TSQLRelConfValores::GravaEmpresa(TDAOFactory* prDao) {
  const int wEmp = FDaoEmpresa->FN("BDCODEMP").AsInteger();
  if (!prDao || !prDao->SearchKey("BDCODEMP", {Variant(wEmp)})) return false;
  FClientDataSetEmpresa->Append();
  FClientDataSetEmpresa->SetValue("BDCODEMP", Variant(wEmp));
  FClientDataSetEmpresa->Post();
  return true;
}

}  // namespace escrita
