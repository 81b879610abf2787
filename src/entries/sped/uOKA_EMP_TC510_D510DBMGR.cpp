/*
 * Keeps the C510 and D510 item complements through one shared manager, with the C510 variant
 * adding the return mark. CriaC510D510 binds either table in ordinary, import or staged mode;
 * SetDados and CarregarDados move a row between the screen's controls and the dataset. In a staged
 * import GravaTemporarioNaBase copies the session's rows and records whether that failed, and
 * GetDeleteHugeFileForTpIntegracao reads that flag, so the copy has to run before the delete text
 * is asked for.
 */
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"

#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TC510_D510DBMGR_ {

// Shared by both variants, which differ here only in class and table name. The dataset is named
// "tb" plus the final table even when it reads the session table, so OKA_EMP_TENEGAS gives
// "tbOKA_EMP_TENEGAS" in either mode.
template <class T>
T* CriaC510D510(TComponent* prOwner, const std::string& prTabela, bool prCad, bool prIntegracao, bool prHuge) {
  const bool wHuge = prIntegracao && prHuge;
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    wHuge ? TDAOFactory::NomeTabelaSessao(prTabela) : prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, "");
  // Staged rows go out in packets of 2000. A plain import instead gets the table's structure with
  // no row, plus a bdDESCLAENETEL column the table lacks.
  if (wHuge)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("select " + prTabela + ".*, cast(null as varchar(255)) as bdDESCLAENETEL from " + prTabela +
                   " where bdCODEMP is null");
  return w;
}

}  // namespace uOKA_EMP_TC510_D510DBMGR_

using namespace uOKA_EMP_TC510_D510DBMGR_;

bool TOKA_EMP_TC510_D510::GetDEVOLUCAO() { return UpperCase(FieldByName("BDDEVOLUCAO").AsString()) == "TRUE"; }

void TOKA_EMP_TC510_D510::SetDEVOLUCAO(bool prValor) {
  FieldByName("BDDEVOLUCAO").SetAsString(prValor ? "TRUE" : "FALSE");
}

bool TOKA_EMP_TC510_D510::Inicializa() { return TDadosComplementaresPadraoProdutoSpedDBMGR::Inicializa(); }

bool TOKA_EMP_TC510_D510MGR::Inicializa() {
  TOKA_EMP_TC510_D510::Inicializa();
  FCODCLAENETEL_MGR = nullptr;
  FINDREC_MGR = nullptr;
  FDEVOLUCAO_MGR = nullptr;
  FModelo = 0;
  FFalhaCopia = false;
  return true;
}

bool TOKA_EMP_TC510_D510MGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TC510_D510::GravaTemporarioNaBase();
  CommitRetanning();
  // Decides below whether BDDEVOLUCAO enters the insert; the column list and the select list must
  // both follow it, or their counts differ.
  const bool wC510 = VarianteC510();
  const std::string wFisica = GetTableNamePhysicist();
  // The products must be stored under the exit's key and the staged exit be copied by this commit
  // (an exit kept back keeps its complements staged); the complements the exit had are replaced by
  // the session's.
  const std::string wDaSessao =
      " FROM " + GetTableName() +
      " E JOIN OKA_EMP_TMOVPROSAI I ON (I.BDCODEMP = E.BDCODEMP AND I.BDCHAVE = E.BDEDITCHAVE AND I.BDORDEM = "
      "E.BDORDEM AND I.BDORDEMPRO = E.BDORDEMPRO) WHERE E.BDSESSAO = " + IntToStr(GetSessaoImp()) +
      " AND " + SaidaCopiadaNaSessao("E").Texto();
  // The delete and the insert share wDaSessao, so an exit loses its stored complements only if it
  // has rows to insert. DISTINCT reduces an exit with three staged lines to a single key pair.
  std::vector<std::string> wScript =
      ExcluiArvoreDocumentos(wFisica, "SELECT DISTINCT E.BDCODEMP, E.BDEDITCHAVE" + wDaSessao);
  // Added after the delete statements, because the new rows take the same keys as those being
  // replaced. BDEDITCHAVE, the final key, is written to bdchave.
  wScript.push_back("insert into " + wFisica + " (bdcodemp, bdchave, bdordem, bdordempro, bdcodclaenetel, bdindrec" +
                    (wC510 ? ", BDDEVOLUCAO" : "") +
                    ") SELECT e.bdcodemp, e.bdeditchave bdchave, e.bdordem, e.bdordempro, e.bdcodclaenetel, "
                    "e.bdindrec " + (wC510 ? ", e.BDDEVOLUCAO " : "") + wDaSessao);
  // Kept in a field because the delete step runs as a separate call and needs the outcome.
  FFalhaCopia =
      !Executa_ScriptGravacao(wScript, std::string("os itens ") + (wC510 ? "C510" : "D510") + " das saídas importadas");
  return !FFalhaCopia;
}

std::string TOKA_EMP_TC510_D510MGR::GetDeleteHugeFileForTpIntegracao() {
  // After a failed copy the staged rows are all that is left of them; rows of an exit kept back
  // stay with it.
  if (FFalhaCopia) return std::string();
  // The EXISTS clause holds back rows whose exit is not stored under its final key, so they are
  // not lost.
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto() + " AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = T.BDCODEMP AND "
         "S.BDCHAVE = T.BDEDITCHAVE)";
}

// Reuses an insert or edit already open; otherwise an empty table gets a new row and a filled one
// has its current row edited. The row is posted at the end in every case.
void TOKA_EMP_TC510_D510MGR::SetDados() {
  if (FState != sdInsertDAO && FState != sdEditDAO) {
    if (IsEmpty() || GetRecNo() < 1)
      Append();
    else
      Edit();
  }
  // Without this edit the company already in the row is left as it is, whereas the other keys are
  // always written.
  if (FEditCODEMP) FieldByName("BDCODEMP").SetAsVariant(GetValorEdit(FEditCODEMP));
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  SetORDEM(GetInteiroEdit(FEditORDEM, 0));
  SetORDEMPRO(GetInteiroEdit(FEditORDEMPRO, 0));
  SetCODCLAENETEL(FCODCLAENETEL_MGR ? FCODCLAENETEL_MGR->Valor() : Variant());
  // A missing combo is stored as -1, the same index a combo gives when nothing is selected.
  SetINDREC(FINDREC_MGR ? FINDREC_MGR->ItemIndex() : -1);
  if (VarianteC510()) SetDEVOLUCAO(FDEVOLUCAO_MGR && FDEVOLUCAO_MGR->Checked());
  Post();
}

void TOKA_EMP_TC510_D510MGR::CarregarDados() {
  if (!Active() || IsEmpty() || GetRecNo() < 1) return;
  if (FCODCLAENETEL_MGR) {
    const Variant wCodigo = GetCODCLAENETEL();
    FCODCLAENETEL_MGR->SetText(wCodigo.IsNull() ? std::string() : wCodigo.AsString());
  }
  if (FINDREC_MGR) FINDREC_MGR->SetItemIndex(GetINDREC());
  // Runs after SetText so that the search works on the code just loaded, not on the previous
  // row's.
  if (FCODCLAENETEL_MGR) FCODCLAENETEL_MGR->ExecutaSearch();
  if (VarianteC510() && FDEVOLUCAO_MGR) FDEVOLUCAO_MGR->SetChecked(GetDEVOLUCAO());
}

TOKA_EMP_TC510MGR* TOKA_EMP_TC510MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao) {
  return CriaC510D510<TOKA_EMP_TC510MGR>(prOwner, "OKA_EMP_TENEGAS", prCad, prIntegracao, prHugeFileForTpIntegracao);
}

bool TOKA_EMP_TC510MGR::Inicializa() { return TOKA_EMP_TC510_D510MGR::Inicializa(); }

void TOKA_EMP_TC510MGR::Show(TComponent* prOwner) {
  // The form name must be set before the base Show, which is called with no other hint of which
  // screen to open.
  SetNomeForm("TfrDadosSpedC510");
  TOKA_EMP_TC510_D510MGR::Show(prOwner);
}

TOKA_EMP_TD510MGR* TOKA_EMP_TD510MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao) {
  auto* w =
      CriaC510D510<TOKA_EMP_TD510MGR>(prOwner, "OKA_EMP_TENETELE", prCad, prIntegracao, prHugeFileForTpIntegracao);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TD510MGR::Inicializa() { return TOKA_EMP_TC510_D510MGR::Inicializa(); }

void TOKA_EMP_TD510MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrDadosSpedD510");
  TOKA_EMP_TC510_D510MGR::Show(prOwner);
}

}  // namespace escrita
