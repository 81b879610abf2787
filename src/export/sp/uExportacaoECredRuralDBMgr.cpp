/*
 * Supplies the e-CredRural side of the export loop it inherits: who may export, which procedure
 * call to run and which texts to show. For each company the inherited Execute asks PodeExportar,
 * then either runs the text built by Chamada or lists the text of NaoConfigurada. The two code
 * edits and the check box belong to the screen; they are only referenced here and are read anew
 * each time a call is built.
 */
#include "export/sp/uExportacaoECredRuralDBMgr.h"

#include <memory>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Releases the references through the setters while this class's members still exist; the base
// destructor then does the same for the purpose combo.
TExportacaoECredRuralMgr::~TExportacaoECredRuralMgr() {
  SetCodProTrans(nullptr);
  SetCodProTelecom(nullptr);
  SetExpProdutoUnico(nullptr);
}

TExportacaoECredRuralMgr* TExportacaoECredRuralMgr::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoECredRuralMgr>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0,
                                           tpTable, "");
}

// Hand over the controls after this call, since it drops the ones already set.
bool TExportacaoECredRuralMgr::Inicializa() {
  const bool w = TExportacaoCreditoAcumuladoSPMGR::Inicializa();
  SetCodProTrans(nullptr);
  SetCodProTelecom(nullptr);
  SetExpProdutoUnico(nullptr);
  return w;
}

void TExportacaoECredRuralMgr::SetCodProTrans(TCustomEdit* prEdit) { TrocaReferencia(this, FCodProTrans, prEdit); }
void TExportacaoECredRuralMgr::SetCodProTelecom(TCustomEdit* prEdit) { TrocaReferencia(this, FCodProTelecom, prEdit); }
void TExportacaoECredRuralMgr::SetExpProdutoUnico(TCheckBox* prCaixa) { TrocaReferencia(this, FExpProdutoUnico, prCaixa); }

// Clears a reference when its control is removed, so that Chamada does not read a destroyed
// control. The tests are independent because one control could be held in more than one field.
void TExportacaoECredRuralMgr::Notification(TComponent* prComponent, TOperation prOperation) {
  TExportacaoCreditoAcumuladoSPMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCodProTrans) FCodProTrans = nullptr;
  if (prComponent == FCodProTelecom) FCodProTelecom = nullptr;
  if (prComponent == FExpProdutoUnico) FExpProdutoUnico = nullptr;
}

// Order matters: Finalidade() sends position + 1, so the second entry must remain the one numbered
// 2.
std::vector<std::string> TExportacaoECredRuralMgr::OpcoesFinalidade() const {
  return {"1 - Remessa regular de arquivo", "2 - Remessa de arquivo para substituição de arquivo remetido anteriormente"};
}

bool TExportacaoECredRuralMgr::GetPodeExportarECredRural(TComponent* prSelf, int prCodEmp, int prRef,
                                                         bool prShowMessage) {
  // Refused without a message, even when prShowMessage is true.
  if (prCodEmp < 1) return false;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(prSelf));
  // The state as of the reference; the classification is the company's.
  TTextoSQL s("SELECT S.BDSIGLAUF, E.BDCODCLATRI FROM SP_CONSULTAEMPRESAS_SIS(");
  s << prRef << ", " << prCodEmp << ", NULL) S LEFT JOIN TEMPRESAS E ON (E.BDCODEMP = S.BDCODEMP)";
  w->CommandText(s.Texto());
  std::string wMensagem;
  // The first failed test picks the message, so a company outside SP is not told about its
  // classification. A null classification is refused too. In SP, 7 leaves the message empty and
  // passes, while 5 gets the second text.
  if (w->IsEmpty() || UpperCase(Trim(w->FN("BDSIGLAUF").AsString())) != "SP")
    wMensagem = "Esta exportação é permitida apenas para empresas de ^SP.";
  else if (w->FN("BDCODCLATRI").IsNull() ||
           (w->FN("BDCODCLATRI").AsInteger() != 6 && w->FN("BDCODCLATRI").AsInteger() != 7))
    wMensagem = "Esta exportação é permitida somente para agroindústrias e produtores rurais pessoa jurídica.";
  if (wMensagem.empty()) return true;
  if (prShowMessage) MessageDlgKVT(wMensagem, mtInformation, {mbOK}, 0);
  return false;
}

std::string TExportacaoECredRuralMgr::NaoConfigurada(int prEmpresa) const {
  return "Empresa " + IntToStr(prEmpresa) + " não está configurada para exportar E-CredRural.";
}

// Asks without a dialog so that a run over many companies does not stop at each refusal; Execute
// lists the company instead.
bool TExportacaoECredRuralMgr::PodeExportar(int prEmpresa, int prRef) {
  return GetPodeExportarECredRural(this, prEmpresa, prRef, false);
}

// The arguments are positional and must keep the procedure's order. With the first purpose, codes
// 15 and 20 and the box unchecked, the call ends in "1, 15, 20, FALSE)".
std::string TExportacaoECredRuralMgr::Chamada(int prEmpresa, const std::string& prIni, const std::string& prFim,
                                              const std::string& prId) const {
  TTextoSQL c("EXECUTE PROCEDURE SP_EXPORTA_ECREDRURAL(");
  c << prEmpresa << ", ";
  c.Literal(prIni) << ", ";
  c.Literal(prFim) << ", ";
  c.Literal(prId) << ", " << Finalidade() << ", " << TDadosComplementaresPadraoMGR::GetInteiroEdit(FCodProTrans, 0)
                  << ", " << TDadosComplementaresPadraoMGR::GetInteiroEdit(FCodProTelecom, 0) << ", ";
  // A box that was not handed over counts as unchecked.
  if (FExpProdutoUnico && FExpProdutoUnico->Checked())
    c << "TRUE)";
  else
    c << "FALSE)";
  return c.Texto();
}

}  // namespace escrita
