#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDB.h"

#include "platform/rtl/Variant.h"

namespace escrita {

namespace uOKA_EMP_TMOVSAIEXPDB_ {

// A date column takes Null for date 0 (not given).
Variant DataOuNulo(TDateTime prValor) { return prValor.IsEmpty() ? Variant() : Variant(prValor); }

}  // namespace uOKA_EMP_TMOVSAIEXPDB_

using uOKA_EMP_TMOVSAIEXPDB_::DataOuNulo;

void TOKA_EMP_TMOVSAIEXP::SetCODEMP(int prValor) { FCODEMP = prValor; FN("BDCODEMP").SetAsVariant(Variant(prValor)); }
void TOKA_EMP_TMOVSAIEXP::SetCHAVE(int prValor) { FCHAVE = prValor; FN("BDCHAVE").SetAsVariant(Variant(prValor)); }
void TOKA_EMP_TMOVSAIEXP::SetORDEM(int prValor) { FORDEM = prValor; FN("BDORDEM").SetAsVariant(Variant(prValor)); }
void TOKA_EMP_TMOVSAIEXP::SetCODPAIS(int prValor) { FCODPAIS = prValor; FN("BDCODPAIS").SetAsVariant(Variant(prValor)); }
void TOKA_EMP_TMOVSAIEXP::SetCODTER(int prValor) { FCODTER = prValor; FN("BDCODTER").SetAsVariant(Variant(prValor)); }
void TOKA_EMP_TMOVSAIEXP::SetORDEMDOCCARGA(int prValor) {
  FORDEMDOCCARGA = prValor;
  FN("BDORDEMDOCCARGA").SetAsVariant(Variant(prValor));
}
void TOKA_EMP_TMOVSAIEXP::SetRELACIONAMENTO(int prValor) {
  FRELACIONAMENTO = prValor;
  FN("BDRELACIONAMENTO").SetAsVariant(Variant(prValor));
}
void TOKA_EMP_TMOVSAIEXP::SetNUMDECLARACAO(const std::string& prValor) {
  FNUMDECLARACAO = prValor;
  FN("BDNUMDECLARACAO").SetAsString(prValor);
}
void TOKA_EMP_TMOVSAIEXP::SetNUMREGISTRO(const std::string& prValor) {
  FNUMREGISTRO = prValor;
  FN("BDNUMREGISTRO").SetAsString(prValor);
}
void TOKA_EMP_TMOVSAIEXP::SetNUMCONHECIMENTO(const std::string& prValor) {
  FNUMCONHECIMENTO = prValor;
  FN("BDNUMCONHECIMENTO").SetAsString(prValor);
}
void TOKA_EMP_TMOVSAIEXP::SetAVERBACAO(const std::string& prValor) {
  FAVERBACAO = prValor;
  FN("BDAVERBACAO").SetAsString(prValor);
}
void TOKA_EMP_TMOVSAIEXP::SetDATADECLARACAO(TDateTime prValor) {
  FDATADECLARACAO = prValor;
  FN("BDDATADECLARACAO").SetAsVariant(DataOuNulo(prValor));
}
void TOKA_EMP_TMOVSAIEXP::SetDATAREGISTRO(TDateTime prValor) {
  FDATAREGISTRO = prValor;
  FN("BDDATAREGISTRO").SetAsVariant(DataOuNulo(prValor));
}
void TOKA_EMP_TMOVSAIEXP::SetDATACONHECIMENTO(TDateTime prValor) {
  FDATACONHECIMENTO = prValor;
  FN("BDDATACONHECIMENTO").SetAsVariant(DataOuNulo(prValor));
}
void TOKA_EMP_TMOVSAIEXP::SetDATAEXP(TDateTime prValor) {
  FDATAEXP = prValor;
  FN("BDDATAEXP").SetAsVariant(DataOuNulo(prValor));
}

int TOKA_EMP_TMOVSAIEXP::GetCODEMP() { return FCODEMP = FN("BDCODEMP").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetCHAVE() { return FCHAVE = FN("BDCHAVE").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetORDEM() { return FORDEM = FN("BDORDEM").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetCODPAIS() { return FCODPAIS = FN("BDCODPAIS").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetCODTER() { return FCODTER = FN("BDCODTER").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetORDEMDOCCARGA() { return FORDEMDOCCARGA = FN("BDORDEMDOCCARGA").AsInteger(); }
int TOKA_EMP_TMOVSAIEXP::GetRELACIONAMENTO() { return FRELACIONAMENTO = FN("BDRELACIONAMENTO").AsInteger(); }
std::string TOKA_EMP_TMOVSAIEXP::GetNUMDECLARACAO() { return FNUMDECLARACAO = FN("BDNUMDECLARACAO").AsString(); }
std::string TOKA_EMP_TMOVSAIEXP::GetNUMREGISTRO() { return FNUMREGISTRO = FN("BDNUMREGISTRO").AsString(); }
std::string TOKA_EMP_TMOVSAIEXP::GetNUMCONHECIMENTO() { return FNUMCONHECIMENTO = FN("BDNUMCONHECIMENTO").AsString(); }
std::string TOKA_EMP_TMOVSAIEXP::GetAVERBACAO() { return FAVERBACAO = FN("BDAVERBACAO").AsString(); }
TDateTime TOKA_EMP_TMOVSAIEXP::GetDATADECLARACAO() { return FDATADECLARACAO = FN("BDDATADECLARACAO").AsDateTime(); }
TDateTime TOKA_EMP_TMOVSAIEXP::GetDATAREGISTRO() { return FDATAREGISTRO = FN("BDDATAREGISTRO").AsDateTime(); }
TDateTime TOKA_EMP_TMOVSAIEXP::GetDATACONHECIMENTO() {
  return FDATACONHECIMENTO = FN("BDDATACONHECIMENTO").AsDateTime();
}
TDateTime TOKA_EMP_TMOVSAIEXP::GetDATAEXP() { return FDATAEXP = FN("BDDATAEXP").AsDateTime(); }

bool TOKA_EMP_TMOVSAIEXP::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FCODEMP = FCHAVE = FORDEM = FCODPAIS = FCODTER = FORDEMDOCCARGA = FRELACIONAMENTO = 0;
  FNUMDECLARACAO.clear();
  FNUMREGISTRO.clear();
  FNUMCONHECIMENTO.clear();
  FAVERBACAO.clear();
  FDATADECLARACAO = FDATAREGISTRO = FDATACONHECIMENTO = FDATAEXP = TDateTime();
  return true;
}

}  // namespace escrita
