#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"

#include <memory>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace {

std::string EstruturaImportacao(const std::string& prTabela) {
  return "select " + prTabela + ".*, cast(null as varchar(2)) as BDDOCFIS, cast(null as varchar(255)) as BDDESCDOCFIS from " +
         prTabela + " where bdCODEMP is null";
}

template <class T>
T* CriaCupRef(TComponent* prOwner, const std::string& prTabela, bool prCad, bool prIntegracao, bool prHugeFile) {
  // The session table is an import's only.
  prHugeFile = prHugeFile && prIntegracao;
  T* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, prHugeFile, "bdORDEMCUPREF"));
  w->SetTipoAgregacaoTreeView(2);
  if (prIntegracao && !prHugeFile) w->CommandText(EstruturaImportacao(prTabela));
  return w;
}

}  // namespace

void TOKA_EMP_TMOVCUPREF_PADRAOMGR::Show(TComponent* prSender) {
  AbreTelaRegistro("TfrLancamentoCupomFiscalRef", prSender);
}

std::string TOKA_EMP_TMOVCUPREF_PADRAOMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C114"; }

void TOKA_EMP_TMOVCUPREF_PADRAOMGR::ClickC114(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

std::string TOKA_EMP_TMOVCUPREF_PADRAOMGR::RetornaSQLUnique(const Variant& prCodEmp, const Variant& prChave,
                                                            const Variant& prOrdemIC, const Variant& prOrdemCupRef,
                                                            const Variant& prNumDoc, const std::string& prNrSerCaixa,
                                                            TDateTime prDtDoc) {
  // Numbers are written from typed values, the serial as a quoted literal.
  auto wInteiro = [](const Variant& v) { return IntToStr(v.AsInt64Def()); };
  std::string w = "select * from " + GetTableNamePhysicist() + " ";
  w += "where bdCODEMP = " + wInteiro(prCodEmp) + " ";
  w += "and bdCHAVE = " + (prChave.IsNull() ? std::string("0") : wInteiro(prChave)) + " ";
  w += "and bdORDEMIC = " + (prOrdemIC.IsNull() ? std::string("0") : wInteiro(prOrdemIC)) + " ";
  w += "and bdNUMDOC = " + wInteiro(prNumDoc) + " ";
  w += "and bdNRSERCAIXA = " + QuotedStr(prNrSerCaixa) + " ";
  w += "and bdDTDOC = " + QuotedStr(FormatDateTime("mm/dd/yyyy", prDtDoc)) + " ";
  if (!prOrdemCupRef.IsNull()) w += "and bdORDEMCUPREF <> " + wInteiro(prOrdemCupRef);
  return w;
}

template <class T>
bool TOKA_EMP_TMOVCUPREF_PADRAOMGR::ExisteUniqueEm(const std::string& prTabela, const std::string& prSQL) {
  std::unique_ptr<T> wConsulta(CriaMgrTabela<T>(nullptr, LigacaoTabela(prTabela, false)));
  wConsulta->CommandText(prSQL);
  return !wConsulta->IsEmpty();
}

// ---- bindings ---------------------------------------------------------------------------------

TOKA_EMP_TMOVENTCUPREFMGR* TOKA_EMP_TMOVENTCUPREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaCupRef<TOKA_EMP_TMOVENTCUPREFMGR>(prOwner, "OKA_EMP_TMOVENTCUPREF", prCad, prIntegracao, false);
}

bool TOKA_EMP_TMOVENTCUPREFMGR::ExisteUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                                             const Variant& prOrdemCupRef, const Variant& prNumDoc,
                                             const std::string& prNrSerCaixa, TDateTime prDtDoc) {
  return ExisteUniqueEm<TOKA_EMP_TMOVENTCUPREFMGR>(
      "OKA_EMP_TMOVENTCUPREF",
      RetornaSQLUnique(prCodEmp, prChave, prOrdemIC, prOrdemCupRef, prNumDoc, prNrSerCaixa, prDtDoc));
}

TOKA_EMP_TMOVSAICUPREFMGR* TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  return CriaCupRef<TOKA_EMP_TMOVSAICUPREFMGR>(prOwner, "OKA_EMP_TMOVSAICUPREF", prCad, prIntegracao,
                                               prHugeFileForTpIntegracao);
}

bool TOKA_EMP_TMOVSAICUPREFMGR::ExisteUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                                             const Variant& prOrdemCupRef, const Variant& prNumDoc,
                                             const std::string& prNrSerCaixa, TDateTime prDtDoc) {
  return ExisteUniqueEm<TOKA_EMP_TMOVSAICUPREFMGR>(
      "OKA_EMP_TMOVSAICUPREF",
      RetornaSQLUnique(prCodEmp, prChave, prOrdemIC, prOrdemCupRef, prNumDoc, prNrSerCaixa, prDtDoc));
}

}  // namespace escrita
