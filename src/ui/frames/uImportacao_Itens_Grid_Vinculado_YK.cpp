#include "ui/frames/uImportacao_Itens_Grid_Vinculado_YK.h"

#include "core/uYKTypes.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

// ---- entry key

TfrImportacao_Itens_Grid_Vinculado_Chave_YK::TfrImportacao_Itens_Grid_Vinculado_Chave_YK(TComponent* prOwner)
    : TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT(prOwner) {
  edCHAVE = CriaEditExibicao("edCHAVE", "Chave:", tcMovimentoServico, lbCHAVE);
}

TEdit_Codigo_Search_YK* TfrImportacao_Itens_Grid_Vinculado_Chave_YK::CriaEditExibicao(const char* prNome,
                                                                                        const char* prRotulo,
                                                                                        int prTipo, TLabel*& prLabel) {
  prLabel = CriaControle<TLabel>(this, std::string("lb") + (prNome + 2));
  prLabel->SetCaption(prRotulo);
  prLabel->SetEnabled(false);
  auto* w = CriaControle<TEdit_Codigo_Search_YK>(this, prNome);
  w->SetTipoCodigoYK(static_cast<TTypeCodeYK>(prTipo));
  w->SetLabel(prLabel);
  w->SetEnabled(false);
  return w;
}

void TfrImportacao_Itens_Grid_Vinculado_Chave_YK::MostraCampo(TEdit_Codigo_Search_YK& prEdit,
                                                              const std::string& prCampo) {
  TDAOFactory* wDAO = DAODetalhe();
  if (wDAO == nullptr || !wDAO->Active() || wDAO->IsEmpty() || prCampo.empty() || !wDAO->FindField(prCampo)) {
    prEdit.Clear();
    return;
  }
  wDAO->First();
  prEdit.SetValor(wDAO->CampoInteiro(prCampo));
}

void TfrImportacao_Itens_Grid_Vinculado_Chave_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT::SetListaObj(prLista);
  MostraCampo(*edCHAVE, "BDCHAVE");
}

// ---- item order

TfrImportacao_Itens_Grid_Vinculado_Ordem_YK::TfrImportacao_Itens_Grid_Vinculado_Ordem_YK(TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Chave_YK(prOwner) {
  edORDEM = CriaEditExibicao("edORDEM", "Ordem do item:", tcMovimentoSaidaItens, lbORDEM);
}

void TfrImportacao_Itens_Grid_Vinculado_Ordem_YK::FormCreate(TComponent* prSender) {
  FCampoOrdem = "BDORDEM";
  TfrImportacao_Itens_Grid_Vinculado_Chave_YK::FormCreate(prSender);
}

void TfrImportacao_Itens_Grid_Vinculado_Ordem_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Itens_Grid_Vinculado_Chave_YK::SetListaObj(prLista);
  TDAOFactory* wDAO = DAODetalhe();
  if (wDAO == nullptr || !wDAO->Active() || wDAO->IsEmpty()) {
    edORDEM->Clear();
    return;
  }
  if (!FCampoOrdem.empty() && wDAO->FindField(FCampoOrdem))
    MostraCampo(*edORDEM, FCampoOrdem);
  else if (wDAO->FindField("BDORDEM"))
    MostraCampo(*edORDEM, "BDORDEM");
  else
    edORDEM->SetValor(0);
}

// ---- product order

TfrImportacao_Itens_Grid_Vinculado_Produto_YK::TfrImportacao_Itens_Grid_Vinculado_Produto_YK(TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Ordem_YK(prOwner) {
  edORDEMPRO = CriaEditExibicao("edORDEMPRO", "Ordem do produto:", tcMovProduto, lbORDEMPRO);
}

void TfrImportacao_Itens_Grid_Vinculado_Produto_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Itens_Grid_Vinculado_Ordem_YK::SetListaObj(prLista);
  MostraCampo(*edORDEMPRO, "BDORDEMPRO");
}

// ---- complementary information, observation and ECF document orders

TfrImportacao_Itens_Grid_Vinculado_InfCom_YK::TfrImportacao_Itens_Grid_Vinculado_InfCom_YK(TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Chave_YK(prOwner) {
  edOrdemIC = CriaEditExibicao("edOrdemIC", "Ordem inf. complementar:", tcInfCom, lbOrdemIC);
}

void TfrImportacao_Itens_Grid_Vinculado_InfCom_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Itens_Grid_Vinculado_Chave_YK::SetListaObj(prLista);
  MostraCampo(*edOrdemIC, "BDORDEMIC");
}

TfrImportacao_Itens_Grid_Vinculado_Obs_YK::TfrImportacao_Itens_Grid_Vinculado_Obs_YK(TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Chave_YK(prOwner) {
  edOrdemOBS = CriaEditExibicao("edOrdemOBS", "Ordem observação:", tcObservacao, lbOrdemOBS);
}

void TfrImportacao_Itens_Grid_Vinculado_Obs_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Itens_Grid_Vinculado_Chave_YK::SetListaObj(prLista);
  MostraCampo(*edOrdemOBS, "BDORDEMOBS");
}

TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK::TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK(TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Chave_YK(prOwner) {
  edORDEMDOCECF = CriaEditExibicao("edORDEMDOCECF", "Ordem do doc. ECF:", tcLanDocECF, lbORDEMDOCECF);
}

void TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK::SetListaObj(const std::vector<TObject*>& prLista) {
  TfrImportacao_Itens_Grid_Vinculado_Chave_YK::SetListaObj(prLista);
  MostraCampo(*edORDEMDOCECF, "BDORDEMDOCECF");
}

TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK::TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK(
    TComponent* prOwner)
    : TfrImportacao_Itens_Grid_Vinculado_Chave_YK(prOwner) {
  edORDEMDOCECF = CriaEditExibicao("edORDEMDOCECF", "Ordem do ICMS:", tcLanDocECF, lbORDEMDOCECF);
}

}  // namespace escrita
