/*
 * Moves the SAT data of an exit between the host screen and the entry, looks up registered
 * equipment, and carries imported equipment from staging to the registry. The screen hands over
 * its edits and the entry first; CarregarDados then fills the edits, and SetDados checks them
 * before writing back. In an import, SetDAOEquipamentosSATExistentes must load the lookup before
 * GetInconsistenciaRegistroDAO can match a staged row to a registered one. In huge-file mode the
 * rows live in a session table, and FSessao ties the check, the save, the delete and the
 * inconsistency queries to one import.
 */
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"

#include <memory>
#include <optional>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Mask.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

namespace uOKA_BASE_TEQUIPASATDBMGR_impl {

// SetDados strips the document to its digits when it reads the edit, so the punctuation of these
// masks never reaches the entry.
const char* const cMascaraCPF = "999.999.999-99;0;_";
const char* const cMascaraCNPJ = "99.999.999/9999-99;0;_";

// The amount typed in a total's edit: 0 when empty, nothing when it is not a number.
std::optional<Currency> ValorTotalEdit(const TCustomEdit* prEdit) {
  // A missing edit counts as zero, which lets SetDados run over the five totals without testing
  // each pointer. That zero is not stored, because each setter there is guarded by its own null
  // test.
  if (prEdit == nullptr) return Currency();
  const std::string wTexto = Trim(prEdit->Text());
  if (wTexto.empty()) return Currency();
  Currency w;
  if (!Currency::TryParse(wTexto, w)) return std::nullopt;
  return w;
}

// The text shown here comes back through Currency::TryParse in ValorTotalEdit, so a changed format
// must stay parsable there.
void MostraTotal(TCustomEdit* prEdit, Currency prValor) {
  if (prEdit != nullptr) prEdit->SetText(FormatFloat("#,##0.00", prValor));
}

}  // namespace uOKA_BASE_TEQUIPASATDBMGR_impl

using namespace uOKA_BASE_TEQUIPASATDBMGR_impl;

TOKA_BASE_TEQUIPASATMGR* TOKA_BASE_TEQUIPASATMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  // The huge-file flag counts only together with the import flag; alone it is ignored.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_BASE_TEQUIPASATMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TEQUIPASAT", prCad, prIntegracao, wHuge, "", "tbOKA_BASE_TEQUIPASAT", 2000));
  // Only the session-table variant is given an import session here. AdicionarListaDAOConsulta
  // relies on a session above 0 to tell managers apart.
  if (wHuge) w->SetSessaoImp(w->GetSessaoHugeFile());
  w->SetDescricaoTreeViewImportacao("Equipamento SAT CF-e");
  w->SetCriarNodoTreeView(true);
  w->SetFieldsContainerName("FCEquipamentoSATCFe");
  // Kind of record of this registry's inconsistencies in the import review.
  w->SetTipoRegIncon(6);
  return w;
}

// Null is a working state for these links: a total's edit left null is skipped on load and on
// save, and GetCodEquipSatExistente answers 0 while there is no lookup.
bool TOKA_BASE_TEQUIPASATMGR::Inicializa() {
  TOKA_BASE_TEQUIPASAT::Inicializa();
  FLancamentoDAO = nullptr;
  FDAOEquipamentosSATExistentes = nullptr;
  FCODEQUIPSAT_MGR = nullptr;
  FCNPJDESTCFE_MGR = nullptr;
  FVLRTOTPIS_MGR = nullptr;
  FVLRTOTCOFINS_MGR = nullptr;
  FVLRTOTPISST_MGR = nullptr;
  FVLRTOTCOFINSST_MGR = nullptr;
  FVLRTOTOUT_MGR = nullptr;
  FDataEmissao = TDateTime();
  FNRSERIELANCAMENTO.clear();
  FErroGravacao.clear();
  return true;
}

// ---- the SAT data of an exit --------------------------------------------------------------------

void TOKA_BASE_TEQUIPASATMGR::CarregarDados() {
  auto* wSaida = dynamic_cast<TLancamentoSaidaMGR*>(FLancamentoDAO);
  // An entry being inserted may still have an empty dataset, so emptiness stops the load only
  // outside the insert state. A null entry, or one that is not an exit manager, ends here as well
  // because the cast gives null.
  if (wSaida == nullptr || (wSaida->IsEmpty() && wSaida->GetState() != sdInsertDAO)) return;
  // A code of 0 or less leaves the equipment edit as it was.
  if (wSaida->GetCODEQUIPSAT() > 0) SetValorEdit(FCODEQUIPSAT_MGR, wSaida->GetCODEQUIPSAT());
  if (FCNPJDESTCFE_MGR != nullptr) {
    const std::string wDocumento = SoNumeros(wSaida->GetCNPJDESTCFE());
    // The mask goes in before the text, so the digits are laid out in the right pattern. Exactly
    // 11 digits select the CPF mask; any other length, an empty document included, gets the CNPJ
    // one.
    FCNPJDESTCFE_MGR->SetEditMask(wDocumento.size() == 11 ? cMascaraCPF : cMascaraCNPJ);
    FCNPJDESTCFE_MGR->SetText(wDocumento);
  }
  MostraTotal(FVLRTOTPIS_MGR, wSaida->GetVLRTOTPIS());
  MostraTotal(FVLRTOTCOFINS_MGR, wSaida->GetVLRTOTCOFINS());
  MostraTotal(FVLRTOTPISST_MGR, wSaida->GetVLRTOTPISST());
  MostraTotal(FVLRTOTCOFINSST_MGR, wSaida->GetVLRTOTCOFINSST());
  MostraTotal(FVLRTOTOUT_MGR, wSaida->GetVLRTOTOUT());
}

void TOKA_BASE_TEQUIPASATMGR::SetDados() {
  auto* wSaida = dynamic_cast<TLancamentoSaidaMGR*>(FLancamentoDAO);
  if (wSaida == nullptr || (wSaida->IsEmpty() && wSaida->GetState() != sdInsertDAO)) return;
  // The test looks at this manager's own current row, not at the code typed in the edit. A null
  // end date means the period is still open, so it is ruled out before comparing. The comparison
  // is strict: with an end of 31 March, an exit issued on 31 March passes and one of 1 April is
  // refused.
  if (Active() && !IsEmpty() && GetRecNo() > 0 && !FieldByName("BDDATAFIMOBRI").IsNull() &&
      GetDATAFIMOBRI() < FDataEmissao) {
    DlgWarOk("o período final de atividade deste equipamento é anterior a data de emissão!");
    return;
  }
  // Everything is read and checked before the entry is touched.
  const Variant wCodigo = GetValorEdit(FCODEQUIPSAT_MGR);
  std::string wDocumento;
  if (FCNPJDESTCFE_MGR != nullptr) {
    wDocumento = SoNumeros(Trim(FCNPJDESTCFE_MGR->Text()));
    // Up to 14 digits go through, so an emptied edit clears the document of the entry.
    if (wDocumento.size() > 14) {
      DlgWarOk("Documento do destinatário inválido: informe um CPF ou um CNPJ.");
      return;
    }
  }
  // The order here fixes the meaning of wTotais: index 0 is VLRTOTPIS and index 4 is VLRTOTOUT.
  // The setters below use the same indices, so both must change together.
  const TCustomEdit* wEdits[] = {FVLRTOTPIS_MGR, FVLRTOTCOFINS_MGR, FVLRTOTPISST_MGR, FVLRTOTCOFINSST_MGR,
                                 FVLRTOTOUT_MGR};
  Currency wTotais[5];
  for (int i = 0; i < 5; ++i) {
    auto w = ValorTotalEdit(wEdits[i]);
    // ValorTotalEdit answers nothing only for an edit that exists, so reading its text for the
    // message cannot meet a null pointer.
    if (!w) {
      DlgWarOk("Valor inválido: " + Trim(wEdits[i]->Text()) + ".");
      return;
    }
    wTotais[i] = *w;
  }
  // Edit is called only when the entry is not already being edited or inserted. Nothing is posted
  // here: the entry stays open with the new values for the caller to post or cancel.
  if (wSaida->GetState() != sdEditDAO && wSaida->GetState() != sdInsertDAO) wSaida->Edit();
  // A field whose edit was not handed over keeps the value the entry already has.
  if (FCODEQUIPSAT_MGR != nullptr) wSaida->FieldByName("BDCODEQUIPSAT").SetAsVariant(wCodigo);
  if (FCNPJDESTCFE_MGR != nullptr) wSaida->SetCNPJDESTCFE(wDocumento);
  if (FVLRTOTPIS_MGR != nullptr) wSaida->SetVLRTOTPIS(wTotais[0]);
  if (FVLRTOTCOFINS_MGR != nullptr) wSaida->SetVLRTOTCOFINS(wTotais[1]);
  if (FVLRTOTPISST_MGR != nullptr) wSaida->SetVLRTOTPISST(wTotais[2]);
  if (FVLRTOTCOFINSST_MGR != nullptr) wSaida->SetVLRTOTCOFINSST(wTotais[3]);
  if (FVLRTOTOUT_MGR != nullptr) wSaida->SetVLRTOTOUT(wTotais[4]);
}

void TOKA_BASE_TEQUIPASATMGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrDadosSpedSATCFe");
  TOKA_BASE_TEQUIPASAT::Show(prOwner);
}

// ---- lookups ------------------------------------------------------------------------------------

void TOKA_BASE_TEQUIPASATMGR::GetSelectConsulta(int prCodEmp) {
  TTextoSQL w("Select * from OKA_BASE_TEQUIPASAT");
  if (prCodEmp > 0) w << " where BDCODEMP = " << prCodEmp;
  CommandText(w.Texto());
}

void TOKA_BASE_TEQUIPASATMGR::GetSelect_Edit(int prCodEmp, int prCodEquipSAT) {
  TTextoSQL w("Select * from OKA_BASE_TEQUIPASAT");
  // Company 5 with code 0 opens the rows of all companies, not those of company 5, because the
  // condition is added whole or not at all.
  if (prCodEmp > 0 && prCodEquipSAT > 0) w << " where BDCODEMP = " << prCodEmp << " and BDCODEQUIPSAT = " << prCodEquipSAT;
  CommandText(w.Texto());
}

void TOKA_BASE_TEQUIPASATMGR::GetConsultaEquipamentosExistentes(int prCodEmp, const std::string& prSerie,
                                                                int prCaixa) {
  TTextoSQL w("Select * from OKA_BASE_TEQUIPASAT where BDCODEMP = ");
  w << prCodEmp;
  const std::string wSerie = Trim(prSerie);
  // Serial number and till filter only as a pair. SetDAOEquipamentosSATExistentes passes an empty
  // serial and -1 to get every row of the company.
  if (!wSerie.empty() && prCaixa != -1) {
    w << " and BDNRSERIE = ";
    w.Literal(wSerie);
    w << " and BDNRCAIXA = " << prCaixa;
  }
  CommandText(w.Texto());
}

// Walks the list until something makes joining needless. A plain manager stops at the first object
// of its class. A session-table manager passes over those with session 0, so it still joins when
// the list holds just a plain lookup, and stops at one with session 4, for instance.
void TOKA_BASE_TEQUIPASATMGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (wLista == nullptr) return;
  for (int i = 0; i < wLista->Count(); ++i) {
    TDAOFactory* w = wLista->Items(i);
    if (w == this) return;
    if (!w->ClassNameIs(ClassName())) continue;
    if (!GetHugeFileForTpIntegracao() || w->GetSessaoImp() > 0) return;
  }
  wLista->Add(this);
}

// The lookup is created once and queried again on each call, so a later call can switch company.
// It is a plain consultation manager, so matches come from the registry and not from the staged
// rows.
void TOKA_BASE_TEQUIPASATMGR::SetDAOEquipamentosSATExistentes(int prCodEmp) {
  AdicionarListaDAOConsulta();
  if (FDAOEquipamentosSATExistentes == nullptr)
    FDAOEquipamentosSATExistentes = ConsultaAvulsaRedZ(this, CreateMgr(this, false, false, false));
  FDAOEquipamentosSATExistentes->GetConsultaEquipamentosExistentes(prCodEmp, "", -1);
}

int TOKA_BASE_TEQUIPASATMGR::GetCodEquipSatExistente(const std::string& prNrSerie, int prNrCaixa,
                                                     TDateTime prDataIniObri, TDateTime prDataFimObri) {
  TOKA_BASE_TEQUIPASATMGR* w = FDAOEquipamentosSATExistentes;
  if (w == nullptr || w->IsEmpty()) return 0;
  const std::string wSerie = Trim(prNrSerie);
  // The search puts the lookup on a row of this serial and till, and the loop then reads on until
  // either changes. It counts on rows of the same key following one another. On a match the lookup
  // stays on the row found.
  if (!w->SearchKey("BDNRSERIE;BDNRCAIXA", {Variant(wSerie), Variant(prNrCaixa)})) return 0;
  const double A = prDataIniObri.Value, B = prDataFimObri.Value;
  while (!w->Eof() && Trim(w->GetNRSERIE()) == wSerie && w->GetNRCAIXA() == prNrCaixa) {
    const double S = w->GetDATAINIOBRI().Value, E = w->GetDATAFIMOBRI().Value;
    // A and B bound the given period, S and E the registered one, and an end of 0 is open. With
    // A=100 and B=200, a row starting at 200 overlaps (200 <= 200) and so does one from 50 with
    // E=0. A row from 50 to 100 does not, since E must lie past A.
    const bool wSobrepoe = S > A ? (B == 0 || S <= B) : (E > A || E == 0);
    if (wSobrepoe) return w->GetCODEQUIPSAT();
    w->Next();
  }
  return 0;
}

bool TOKA_BASE_TEQUIPASATMGR::ExistemLancamentosPosterioresComEquipamento(int prCodEmp, const std::string& prNumSerie,
                                                                         TDateTime prDataTermino) {
  const std::string wSerie = Trim(prNumSerie);
  // Without a company, a serial number or an end date the answer is false and no query is run, so
  // the rows already open stay.
  if (prCodEmp < 1 || wSerie.empty() || prDataTermino.Value <= 0) return false;
  TTextoSQL w(
      "Select * from OKA_EMP_TMOVSAI sai Join OKA_BASE_TEQUIPASAT eq on ( eq.BDCODEMP = sai.BDCODEMP and "
      "eq.BDCODEQUIPSAT = sai.BDCODEQUIPSAT ) where sai.bdcodemp = ");
  w << prCodEmp << "  and sai.BDDATAEMISSAO > ";
  // The month comes first in this literal: 5 March is written 03/05. The comparison is strict, so
  // an exit dated exactly prDataTermino is not counted.
  w.Literal(FormatDateTime("mm/dd/yyyy", prDataTermino));
  w << "  and eq.BDNRSERIE = ";
  w.Literal(wSerie);
  // The query opens on this manager itself and replaces its rows, so call it on one whose current
  // row is no longer needed.
  CommandText(w.Texto());
  return !IsEmpty();
}

int TOKA_BASE_TEQUIPASATMGR::GetCODEQUIPSAT_Servidor(int prCodEmp, int prChave) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // For a block of one the highest code is also the first, so no arithmetic is needed.
  return wCliente->GetCODEQUIPSAT_Servidor(prCodEmp, prChave, 1);
}

// With prQtd 5 and an answer of 57, the result is 57 - 5 + 1 = 53, and the caller may use 53 to
// 57.
int TOKA_BASE_TEQUIPASATMGR::GetCODEQUIPSAT_Servidor(int prCodEmp, int prChave, int prQtd) {
  if (prQtd <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest code of the block.
  return wCliente->GetCODEQUIPSAT_Servidor(prCodEmp, prChave, prQtd) - prQtd + 1;
}

// ---- import sessions ----------------------------------------------------------------------------

void TOKA_BASE_TEQUIPASATMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TEQUIPASAT::GetInconsistenciaRegistroDAO(prLista);
  TListaPK wPK = GetObjListaPK();
  const std::string wCodigo = std::to_string(GetCODEQUIPSAT());
  const std::string wSerie = Trim(GetNRSERIE());
  const int wCaixa = GetNRCAIXA();
  const TDateTime wInicio = GetDATAINIOBRI();
  // The three checks below all run, so one pass reports everything missing from the row.
  bool wProblema = false;
  if (wSerie.empty()) {
    prLista->Add_Atencao("Equipamento SAT CF-e - Código " + wCodigo + ", Caixa " + std::to_string(wCaixa) +
                             ": número de série não informado!",
                         false, &wPK);
    wProblema = true;
  }
  if (wCaixa <= 0) {
    prLista->Add_Atencao("Equipamento SAT CF-e - Código " + wCodigo + ", Número série " + wSerie +
                             ": número do caixa não informado!",
                         false, &wPK);
    wProblema = true;
  }
  if (wInicio.IsEmpty()) {
    prLista->Add_Atencao("Equipamento SAT CF-e - Código " + wCodigo + ", Número série " + wSerie + ", Caixa " +
                             std::to_string(wCaixa) + ": data de início das atividades não informada!",
                         false, &wPK);
    wProblema = true;
  }
  // The lookup needs serial, till and start date, so a row lacking one of them is reported but not
  // matched.
  if (wProblema) return;
  const int wExistente = GetCodEquipSatExistente(wSerie, wCaixa, wInicio, GetDATAFIMOBRI());
  if (wExistente == 0) return;
  // A code other than 0 can only have come from this lookup, so the pointer is not null here.
  TOKA_BASE_TEQUIPASATMGR* wReg = FDAOEquipamentosSATExistentes;
  if (!wReg->SearchKey("BDCODEMP;BDCODEQUIPSAT", {Variant(GetCODEMP()), Variant(wExistente)})) return;
  const TDateTime wInicioReg = wReg->GetDATAINIOBRI();
  // Null is asked for separately because an open registered period must not overwrite the end date
  // of the import.
  const bool wTemFimReg = !wReg->FieldByName("BDDATAFIMOBRI").IsNull();
  const TDateTime wFimReg = wReg->GetDATAFIMOBRI();
  Edit();
  // Ties the staged row to the registered code. The periods are then merged: a registered start of
  // 1 January replaces an imported 1 March, while an earlier imported start stays. A registered
  // end date always wins over the imported one.
  FieldByName("BDEDITCHAVE").SetAsInteger(wExistente);
  if (!wInicioReg.IsEmpty() && wInicioReg < wInicio) SetDATAINIOBRI(wInicioReg);
  if (wTemFimReg) SetDATAFIMOBRI(wFimReg);
  Post();
}

bool TOKA_BASE_TEQUIPASATMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TOKA_BASE_TEQUIPASAT::GravaTemporarioNaBase();
  // The staged rows are committed first, so rolling back the procedure does not take them along.
  CommitRetanning();
  // Rolled back whole on failure: the equipment stays staged and the failure is reported.
  return Executa_ScriptGravacao({"EXECUTE PROCEDURE SP_INSERT_OR_UPDATE_TEQUIPSAT(" + std::to_string(FSessao) + ")"});
}

void TOKA_BASE_TEQUIPASATMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TEQUIPASAT::GetInconsistenciaHugeFile(prLista);
  // The staged rows are committed before the server is asked to check the session. It receives the
  // session of the equipment and the one kept for the exits.
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  wCliente->SetInconsistenciasEquipSat(FSessao, GetSessaoTable("TLancamentoSaidaMGR"));
}

std::string TOKA_BASE_TEQUIPASATMGR::GetDeleteHugeFileForTpIntegracao() {
  // Staged rows with a recorded inconsistency survive the delete, so they can still be corrected.
  // The match takes session, company and code together, since a code alone may repeat across
  // companies.
  return "DELETE FROM TMP_OKA_BASE_TEQUIPASAT_TEMP E WHERE E.BDSESSAO = " + std::to_string(FSessao) +
         " AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TEQUIPSAT I WHERE I.BDSESSAO = E.BDSESSAO AND "
         "I.BDCODEMP = E.BDCODEMP AND I.BDCODEQUIPSAT = E.BDCODEQUIPSAT)";
}

std::string TOKA_BASE_TEQUIPASATMGR::GetSQLInconsistencias() {
  // The outer join keeps an inconsistency whose code has no row in TINCONSISTENCIAS; its
  // description is then null, because joining text with null gives null.
  return "SELECT E.BDSESSAO, E.BDCODEMP, E.BDCODEQUIPSAT, "
         "('Equipamento SAT CF-e - Código '||E.BDCODEQUIPSAT||': '|| I.BDDESCRICAO) BDDESCRICAO "
         "FROM OKA_INCON_TEQUIPSAT E "
         "LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = E.BDCODINCONSISTENCIA) "
         "WHERE E.BDSESSAO = " +
         std::to_string(FSessao) + " ORDER BY E.BDCODINCONSISTENCIA";
}

// BDWHERE is a condition built as text by the database. For session 7, company 1 and code 12 it
// reads WHERE BDSESSAO=7 AND BDCODEMP=1 AND BDCODEQUIPSAT=12; and it has to name columns of the
// table in BDTABLE.
std::string TOKA_BASE_TEQUIPASATMGR::GetSQLInconsistencias_HugeFile() {
  // The review edits the staged row: the table named is the one the condition selects from.
  return "SELECT ('Equipamento SAT CF-e - Código '||E.BDCODEQUIPSAT||': '||I.BDDESCRICAO) BDINCONSISTENCIA, " +
         std::to_string(GetTipoRegIncon()) +
         " BDNODO, "
         "('WHERE BDSESSAO='||E.BDSESSAO||' AND BDCODEMP='||E.BDCODEMP||' AND BDCODEQUIPSAT='||E.BDCODEQUIPSAT||';') "
         "BDWHERE, " +
         QuotedStr(GetTableName()) +
         " BDTABLE, i.bdclassificacao, i.bdcodinconsistencia, null bdcodplanoonline, null BDCONDPGTO, "
         "null BDCODNAT, NULL BDCLASSIFICACAONAT "
         "FROM OKA_INCON_TEQUIPSAT E "
         "LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = E.BDCODINCONSISTENCIA) "
         "WHERE E.BDSESSAO = " +
         std::to_string(FSessao);
}

}  // namespace escrita
