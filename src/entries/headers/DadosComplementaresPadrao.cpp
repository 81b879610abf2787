#include "entries/headers/DadosComplementaresPadrao.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- TDadosComplementaresPadraoMGR ------------------------------------------------------------

void TDadosComplementaresPadraoMGR::AbreTela(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj(FNomeForm, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TDadosComplementaresPadraoMGR::Show(TComponent* prSender) {
  if (Trim(FNomeForm).empty()) {
    DlgWarOk("Falta implementar o método SetNomeForm!");
    return;
  }
  if (!prSender && (!Owner() || Trim(Owner()->Name()).empty())) {
    DlgWarOk("Falta passar o self no metodo Show da classe DAO!");
    return;
  }
  AbreTela(prSender);
}

void TDadosComplementaresPadraoMGR::Confirmar() { SetDados(); }

bool TDadosComplementaresPadraoMGR::Excluir() {
  // No current row: nothing to delete (an empty table, or a cursor left without a row).
  if (IsEmpty() || GetRecNo() < 1) {
    DlgInfOk("Não há registros para excluir!");
    return false;
  }
  if (MessageDlgKVT("Confirma a exclusão desse registro?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0,
                    {"&Sim", "&Não"}) != mrYes)
    return false;
  // Posting in memory, the deletion is written with the object's other pending rows; otherwise it
  // is written now (a failure raises with the database's message) and any pending edit is dropped.
  Delete();
  if (GetTypePost() != tpMemory) Cancel();
  return true;
}

bool TDadosComplementaresPadraoMGR::Inicializa() {
  TDadosComplementaresPadrao::Inicializa();
  FNomeForm.clear();
  return true;
}

Variant TDadosComplementaresPadraoMGR::GetValorEdit(const TCustomEdit* prEdit) {
  if (!prEdit) return Variant();
  std::string wTexto = Trim(prEdit->Text());
  if (wTexto.empty()) return Variant();
  return Variant(StrToInt(wTexto));
}

int TDadosComplementaresPadraoMGR::GetInteiroEdit(const TCustomEdit* prEdit, int prVazio) {
  Variant w = GetValorEdit(prEdit);
  return w.IsNull() ? prVazio : static_cast<int>(w.AsInt64());
}

void TDadosComplementaresPadraoMGR::SetValorEdit(TCustomEdit* prEdit, int prValor) {
  if (prEdit) prEdit->SetText(prValor > 0 ? IntToStr(prValor) : std::string());
}

void TDadosComplementaresPadraoMGR::SetTextoEdit(TCustomEdit* prEdit, const std::string& prTexto) {
  if (prEdit) prEdit->SetText(prTexto);
}

void TDadosComplementaresPadraoMGR::SearchEdit(TCustomEdit* prEdit) {
  if (auto* wPesquisa = dynamic_cast<IEditCodigoPesquisa*>(prEdit)) wPesquisa->Search();
}

void TDadosComplementaresPadraoMGR::MostraCodigoEdit(TEdit_Codigo_Search_KVT* prEdit, int prValor) {
  if (!prEdit) return;
  prEdit->SetValor(prValor);
  if (dynamic_cast<IEditCodigoPesquisa*>(prEdit))
    SearchEdit(prEdit);
  else
    prEdit->ExecutaSearch();
}

// ---- TDadosComplementaresPadraoSpedDB ---------------------------------------------------------

void TDadosComplementaresPadraoSpedDB::SetCODEMP(int prValor) {
  FCODEMP = prValor;
  FieldByName("BDCODEMP").SetAsVariant(Variant(prValor));
}

int TDadosComplementaresPadraoSpedDB::GetCODEMP() {
  FCODEMP = FieldByName("BDCODEMP").AsInteger();
  return FCODEMP;
}

void TDadosComplementaresPadraoSpedDB::SetCHAVE(int prValor) {
  FCHAVE = prValor;
  FieldByName("BDCHAVE").SetAsVariant(Variant(prValor));
}

int TDadosComplementaresPadraoSpedDB::GetCHAVE() {
  FCHAVE = FieldByName("BDCHAVE").AsInteger();
  return FCHAVE;
}

bool TDadosComplementaresPadraoSpedDB::Inicializa() {
  TDadosComplementaresPadraoMGR::Inicializa();
  FCODEMP = 0;
  FCHAVE = 0;
  return true;
}

// ---- TDadosComplementaresPadraoSpedMGR --------------------------------------------------------

TDadosComplementaresPadraoSpedMGR::~TDadosComplementaresPadraoSpedMGR() {
  // Handed references: dropped, never freed.
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
}

void TDadosComplementaresPadraoSpedMGR::Show(TComponent* prSender) {
  if (Trim(FNomeForm).empty()) {
    DlgWarOk("Falta implementar o método SetNomeForm!");
    return;
  }
  AbreTela(prSender);
  CarregarDados();
}

void TDadosComplementaresPadraoSpedMGR::SetChaveSped(const std::string& prValor) {
  FCHAVESPED = prValor;
  FieldByName("BDCHAVESPED").SetAsString(prValor);
}

std::string TDadosComplementaresPadraoSpedMGR::GetCHAVESPED() {
  FCHAVESPED = FieldByName("BDCHAVESPED").AsString();
  return FCHAVESPED;
}

bool TDadosComplementaresPadraoSpedMGR::Inicializa() {
  TDadosComplementaresPadraoSpedDB::Inicializa();
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  FCHAVESPED.clear();
  return true;
}

// ---- item and product levels ------------------------------------------------------------------

void TDadosComplementaresPadraoItemSped::SetORDEM(int prValor) {
  FORDEM = prValor;
  FieldByName("BDORDEM").SetAsVariant(Variant(prValor));
}

int TDadosComplementaresPadraoItemSped::GetORDEM() {
  FORDEM = FieldByName("BDORDEM").AsInteger();
  return FORDEM;
}

bool TDadosComplementaresPadraoItemSped::Inicializa() {
  TDadosComplementaresPadraoSpedMGR::Inicializa();
  FORDEM = 0;
  return true;
}

TDadosComplementaresPadraoItemSpedMGR::~TDadosComplementaresPadraoItemSpedMGR() { FEditORDEM = nullptr; }

bool TDadosComplementaresPadraoItemSpedMGR::Inicializa() {
  TDadosComplementaresPadraoItemSped::Inicializa();
  FEditORDEM = nullptr;
  return true;
}

void TDadosComplementaresPadraoProdutoSpedDB::SetORDEMPRO(int prValor) {
  FORDEMPRO = prValor;
  FieldByName("BDORDEMPRO").SetAsVariant(Variant(prValor));
}

int TDadosComplementaresPadraoProdutoSpedDB::GetORDEMPRO() {
  FORDEMPRO = FieldByName("BDORDEMPRO").AsInteger();
  return FORDEMPRO;
}

bool TDadosComplementaresPadraoProdutoSpedDB::Inicializa() {
  TDadosComplementaresPadraoItemSpedMGR::Inicializa();
  FORDEMPRO = 0;
  return true;
}

TDadosComplementaresPadraoProdutoSpedDBMGR::~TDadosComplementaresPadraoProdutoSpedDBMGR() {
  FEditORDEMPRO = nullptr;
}

bool TDadosComplementaresPadraoProdutoSpedDBMGR::Inicializa() {
  TDadosComplementaresPadraoProdutoSpedDB::Inicializa();
  FEditORDEMPRO = nullptr;
  return true;
}

void TDadosComplementaresPadraoMGR::EditaOuIncluiLinha() {
  if (FState != sdBrowserDAO && FState != sdNoneDAO) return;
  if (IsEmpty())
    Append();
  else
    Edit();
}

}  // namespace escrita
