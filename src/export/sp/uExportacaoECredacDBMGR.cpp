/*
 * Exports one text file per selected company through a database procedure, with a shared base that
 * runs the loop and derived classes that supply eligibility, call text and names. For each
 * eligible company the procedure writes its lines to TEXPORTACAO_SPED under an identifier, and
 * Execute reads them back in sequence and saves them. Refused companies go to the findings list
 * and the loop goes on. Screen controls are referenced, not owned, and must be handed over after
 * Inicializa, which clears them.
 */
#include "export/sp/uExportacaoECredacDBMGR.h"

#include <memory>

#include "export/sp/uOKA_EMP_TMOVSAIECREDACDBMGR.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TExportacaoCreditoAcumuladoSPMGR::~TExportacaoCreditoAcumuladoSPMGR() { SetFinalidade(nullptr); }

bool TExportacaoCreditoAcumuladoSPMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetFinalidade(nullptr);
  return w;
}

void TExportacaoCreditoAcumuladoSPMGR::SetFinalidade(TComboBox* prCombo) { TrocaReferencia(this, FFinalidade, prCombo); }

// Items are added to what the combo already holds, so pass an empty one: Finalidade counts
// positions. Filling does not register the combo; SetFinalidade does that.
void TExportacaoCreditoAcumuladoSPMGR::PreencheFinalidade(TComboBox* prCombo) const {
  for (const std::string& o : OpcoesFinalidade()) prCombo->AddItem(o, nullptr);
  prCombo->SetItemIndex(0);
}

// No combo, or one with nothing chosen (index -1), counts as the first purpose: 0 + 1 = 1. The
// third entry gives 2 + 1 = 3.
int TExportacaoCreditoAcumuladoSPMGR::Finalidade() const {
  return (FFinalidade && FFinalidade->ItemIndex() >= 0 ? FFinalidade->ItemIndex() : 0) + 1;
}

// The list is watched as well as the combo: once it is removed the pointer is null and the next
// Execute creates another.
void TExportacaoCreditoAcumuladoSPMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FFinalidade) FFinalidade = nullptr;
  if (prOperation == opRemove && prComponent == FLista) FLista = nullptr;
}

// The caller owns the result; Execute holds it for one company. Being virtual, it lets a derived
// class supply another kind.
TExternalFile* TExportacaoCreditoAcumuladoSPMGR::CriaExternalFile() { return new TExternalFile(nullptr); }

// Uses FEmpAtu, so that must be set first. The company is padded on the left: 1234 becomes
// "001234", while a number of seven digits is kept whole. Without a start date edit the reference
// part is 0.
std::string TExportacaoCreditoAcumuladoSPMGR::GetNomeArquivo(const std::string& prExtensao) const {
  const int wRef = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  std::string wEmp = IntToStr(FEmpAtu);
  if (wEmp.size() < 6) wEmp = std::string(6 - wEmp.size(), '0') + wEmp;
  return CaminhoDestino(Prefixo() + wEmp + "_" + IntToStr(wRef) + prExtensao);
}

// Clears the results first, so the getters speak of the latest run only.
void TExportacaoCreditoAcumuladoSPMGR::Execute() {
  FArquivosGravados.clear();
  FChamadas.clear();
  FMensagem.clear();
  if (!FLista) FLista = new TInconsistencias_KVT(this);
  // Checked before the progress bar and the closing guard exist, so a refusal shows just its
  // message and touches no company.
  const std::string wRecusa = RecusaOpcoes();
  if (!wRecusa.empty()) {
    FMensagem = wRecusa;
    MessageDlgKVT(FMensagem, mtWarning, {mbOK}, 0);
    return;
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::SetCriaBarra(nullptr, tspDoubleProgressCancel));
  // Closes the bar and then shows the list however the function is left, by its end, by a cancel
  // or by an exception. It is declared after wStatus, so the bar still exists when it runs. In a
  // normal run this comes after the closing message.
  struct TFim {
    std::unique_ptr<TfrStatusProcesso>& S;
    TInconsistencias_KVT* L;
    ~TFim() {
      S->Finalize();
      if (L) L->Execute();
    }
  } wFim{wStatus, FLista};
  std::unique_ptr<TSQLMGR> wSel(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("select E.BDCODEMP from TEMPRESAS E where ");
  // Without a company selector the condition is false for every row and the loop has nothing to
  // do.
  if (FCodEmp)
    w << FCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
  else
    w << "1 = 0";
  w << " order by E.BDCODEMP";
  wSel->CommandText(w.Texto());
  // The reference of the checks: the month the period starts.
  const int wRef = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  // Both dates travel as month/day/year text and become literals in the call.
  const std::string wIni = FormatDateTime("mm/dd/yyyy", GetDataIni() ? GetDataIni()->GetDataTexto() : TDateTime());
  const std::string wFimData = FormatDateTime("mm/dd/yyyy", GetDataFim() ? GetDataFim()->GetDataTexto() : TDateTime());
  bool wInterrompido = false;
  for (wSel->First(); !wSel->Eof(); wSel->Next()) {
    // Cancelling is looked at only between companies, so the one in progress is finished and files
    // already saved stay. No closing message follows.
    if (wStatus->getCancel()) {
      wInterrompido = true;
      break;
    }
    // Set before anything else in the pass, because GetNomeArquivo builds the file name from it.
    FEmpAtu = wSel->FN("BDCODEMP").AsInteger();
    wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FEmpAtu) + " - Exportando " + Rotulo() + ", aguarde ...");
    wStatus->setPrimaryMaxProgress(3);
    wStatus->setPrimaryStatusProgress(0);
    wStatus->setSecondaryStatusLabel("");
    if (PodeExportar(FEmpAtu, wRef)) {
      FileName = GetNomeArquivo(".txt");
      std::unique_ptr<TExternalFile> wExt(CriaExternalFile());
      wExt->Inicializa();
      wStatus->setPrimaryStatusProgress(1);
      // The same identifier goes to the procedure and to the query below; it is what ties the
      // lines written to the lines read. It is taken after Inicializa.
      const std::string wId = wExt->GetNomeArquivo();
      // The run's lines live in one transaction: its end removes them, whatever happened.
      TEscopoTransacao wTransacao(TConexaoBanco::Atual());
      const std::string c = Chamada(FEmpAtu, wIni, wFimData, wId);
      // Recorded before it runs, so GetChamadas also holds a call that failed. A file, by
      // contrast, is recorded only once saved.
      FChamadas.push_back(c);
      TConexaoBanco::Atual().ExecSQL(c);
      TTextoSQL l("SELECT BDLINHA FROM TEXPORTACAO_SPED WHERE BDID = ");
      l.Literal(wId) << " ORDER BY BDSEQ";
      TStringListWriter wLinhas;
      wLinhas.FMantemEspacos = true;
      wExt->Exportar(l.Texto(), wLinhas);
      // Raising here ends the whole run: the transaction closes first, then the guard closes the
      // bar and shows the list. The remaining companies are not exported.
      if (!SalvarArquivo(&wLinhas, FileName, true)) throw EFCreateError("Pasta de destino não encontrada: " + FileName);
      FArquivosGravados.push_back(FileName);
      wExt->Finaliza(true);
      wStatus->setPrimaryStatusProgress(2);
    } else {
      FLista->Add_Atencao(NaoConfigurada(FEmpAtu));
    }
    wStatus->setPrimaryStatusProgress(3);
  }
  // Companies that were skipped do not change this message; they appear in the list.
  if (!wInterrompido) {
    FMensagem = "Exportação realizada com sucesso!";
    MessageDlgKVT(FMensagem, mtInformation, {mbOK}, 0);
  }
}

// ---- e-CredAc -------------------------------------------------------------------------------------

TExportacaoECredacMGR::~TExportacaoECredacMGR() { SetIEIntima(nullptr); }

TExportacaoECredacMGR* TExportacaoECredacMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoECredacMGR>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0,
                                        tpTable, "");
}

// Clears the registration edit as well, so hand it over afterwards.
bool TExportacaoECredacMGR::Inicializa() {
  const bool w = TExportacaoCreditoAcumuladoSPMGR::Inicializa();
  SetIEIntima(nullptr);
  return w;
}

void TExportacaoECredacMGR::SetIEIntima(TCustomEdit* prEdit) { TrocaReferencia(this, FIEIntima, prEdit); }

void TExportacaoECredacMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TExportacaoCreditoAcumuladoSPMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FIEIntima) FIEIntima = nullptr;
}

// The numbers in the texts must match position + 1, which is what the procedure receives: the
// fourth entry is at position 3 and sends 4.
std::vector<std::string> TExportacaoECredacMGR::OpcoesFinalidade() const {
  return {"1 - Remessa regular de arquivo", "2 - Remessa de arquivo requerido por intimação específica",
          "3 - Remessa de arquivo para substituição de arquivo remetido anteriormente",
          "4 - Remessa de arquivo com informações complementares relativas à comprovação de operações de "
          "exportação-Siscomex e ou ingresso da mercadoria - Suframa"};
}

// Shared by the check and the call, so both see the same trimmed text. A missing edit reads as
// empty.
std::string TExportacaoECredacMGR::IEIntima() const { return FIEIntima ? Trim(FIEIntima->Text()) : std::string(); }

// Stops at the first character that is not a digit: "12.34" is refused at the dot and "1234"
// passes. An empty text passes because the loop has nothing to test.
std::string TExportacaoECredacMGR::RecusaOpcoes() const {
  for (char c : IEIntima())
    if (c < '0' || c > '9')
      return "Inscrição estadual da intimação inválida: \"" + IEIntima() + "\" (somente dígitos).";
  return std::string();
}

std::string TExportacaoECredacMGR::NaoConfigurada(int prEmpresa) const {
  return "Empresa " + IntToStr(prEmpresa) + " não está configurada para exportar e-Credac.";
}

bool TExportacaoECredacMGR::PodeExportar(int prEmpresa, int prRef) {
  return TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(this, prEmpresa, prRef);
}

// The registration is sent as text, which keeps leading zeros such as in "0012". When there is
// none, an empty literal still fills the last position.
std::string TExportacaoECredacMGR::Chamada(int prEmpresa, const std::string& prIni, const std::string& prFim,
                                           const std::string& prId) const {
  TTextoSQL c("EXECUTE PROCEDURE SP_EXPORTA_ECREDAC(");
  c << prEmpresa << ", ";
  c.Literal(prIni) << ", ";
  c.Literal(prFim) << ", ";
  c.Literal(prId) << ", " << Finalidade() << ", ";
  // Digits only (RecusaOpcoes): the literal cannot change the statement.
  c.Literal(IEIntima()) << ")";
  return c.Texto();
}

}  // namespace escrita
