/*
 * Keeps the C110 order, document key and registry code columns of the complementary-information
 * rows in step with member copies, and opens the screens that show those rows. Each Inicializa
 * runs its parent's first and then resets what its own level adds. The review path starts in
 * ClickRegistro, which finds the aggregated manager, reloads it for the master's row when
 * GetHugeFileForTpIntegracao is true, and hands it to ShowGridImportacao. GravaTemporarioNaBase
 * depends on that same switch.
 */
#include "entries/sped/uDAOFactoryInfCom.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace {
}

// ---- TDAOFactoryInfComPadrao ------------------------------------------------------------------

void TDAOFactoryInfComPadrao::SetORDEMIC(int prValor) {
  FORDEMIC = prValor;
  FieldByName("BDORDEMIC").SetAsInteger(prValor);
}

int TDAOFactoryInfComPadrao::GetORDEMIC() {
  // The member is just a copy of the last value set or read: once the cursor moves it is stale
  // until this getter runs again.
  FORDEMIC = FieldByName("BDORDEMIC").AsInteger();
  return FORDEMIC;
}

bool TDAOFactoryInfComPadrao::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FORDEMIC = 0;
  return true;
}

// ---- TDAOFactoryInfCom ------------------------------------------------------------------------

void TDAOFactoryInfCom::SetCHAVESPED(const std::string& prValor) {
  FCHAVESPED = prValor;
  FieldByName("BDCHAVESPED").SetAsString(prValor);
}

std::string TDAOFactoryInfCom::GetCHAVESPED() {
  // FindField can answer null for an absent column, while FieldByName returns a reference with
  // nothing to test.
  TField* wCampo = FindField("BDCHAVESPED");
  FCHAVESPED = wCampo ? wCampo->AsString() : std::string();
  return FCHAVESPED;
}

void TDAOFactoryInfCom::SetORDEMINFCOM(int prValor) {
  FORDEMINFCOM = prValor;
  FieldByName("BDORDEMINFCOM").SetAsInteger(prValor);
}

int TDAOFactoryInfCom::GetORDEMINFCOM() {
  FORDEMINFCOM = FieldByName("BDORDEMINFCOM").AsInteger();
  return FORDEMINFCOM;
}

bool TDAOFactoryInfCom::Inicializa() {
  TDAOFactoryInfComPadrao::Inicializa();
  FORDEMINFCOM = 0;
  return true;
}

// ---- TDAOFactoryInfComMGR ---------------------------------------------------------------------

TDAOFactoryInfComMGR::~TDAOFactoryInfComMGR() {
  // Handed references: dropped, never freed.
  FEditORDEMIC = nullptr;
  FEditORDEMINFCOM = nullptr;
}

bool TDAOFactoryInfComMGR::Inicializa() {
  TDAOFactoryInfCom::Inicializa();
  // Edits handed over before this call are dropped, so the screen has to set them after the
  // initialisation.
  FEditORDEMIC = nullptr;
  FEditORDEMINFCOM = nullptr;
  return true;
}

bool TDAOFactoryInfComMGR::GravaTemporarioNaBase() {
  // True here means there was nothing to copy, not that rows were written.
  if (!GetHugeFileForTpIntegracao()) return true;
  return TDAOFactoryInfCom::GravaTemporarioNaBase();
}

std::string TDAOFactoryInfComMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

void TDAOFactoryInfComMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TDAOFactoryInfCom::GetInconsistenciaHugeFile(prLista);
}

void TDAOFactoryInfComMGR::Show(TComponent* /*prSender*/) {}

std::string TDAOFactoryInfComMGR::GetTelaGridImportacao() { return std::string(); }

void TDAOFactoryInfComMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  const std::string wTela = GetTelaGridImportacao();
  // A register that does not override GetTelaGridImportacao ends here without a message.
  if (wTela.empty()) return;
  TPackagesUtil::CarregaFormParamsObj(wTela, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

std::string TDAOFactoryInfComMGR::Aspas(int prValor) { return QuotedStr(IntToStr(prValor)); }

void TDAOFactoryInfComMGR::AbreTelaRegistro(const std::string& prTela, TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TDAOFactoryInfComMGR::ClickRegistro(std::string_view prClasse, TComponent* prSender,
                                         TDAOFactory* prDAOMaster) {
  // The cast also gives null when the aggregate is not a manager of this family, and that case
  // ends in the same message as a missing one.
  auto* wRegistro = prDAOMaster ? dynamic_cast<TDAOFactoryInfComMGR*>(prDAOMaster->GetDaoAgregado(prClasse)) : nullptr;
  if (!wRegistro || prDAOMaster->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // All four conditions matter: without BDORDEMIC the grid would mix in rows of the entry's other
  // C110 rows, and without BDSESSAO those of other sessions. With order 2, rows of order 1 of the
  // same entry stay out.
  if (wRegistro->GetHugeFileForTpIntegracao()) {
    // The staged rows of the master's C110 row; every value is an integer of the program.
    wRegistro->CommandText("SELECT * FROM " + wRegistro->GetTableName() +
                           " WHERE BDSESSAO = " + IntToStr(wRegistro->GetSessaoImp()) +
                           " AND BDCODEMP = " + IntToStr(prDAOMaster->FieldByName("BDCODEMP").AsInteger()) +
                           " AND BDCHAVE = " + IntToStr(prDAOMaster->FieldByName("BDCHAVE").AsInteger()) +
                           " AND BDORDEMIC = " + IntToStr(prDAOMaster->FieldByName("BDORDEMIC").AsInteger()));
  }
  // Outside a bulk session the aggregate already shows only the rows of the master's current row.
  wRegistro->ShowGridImportacao(prSender);
}

}  // namespace escrita
