#pragma once
// The small grids of an import review that show the detail rows of one staged entry (its items,
// products, complementary information, observations, ECF documents). Above the grid, disabled code
// edits show which entry, item or product the rows belong to, read from the first detail row; each
// frame fills its ancestors' edits too. With no detail row the edits are empty.

#include <string>
#include <vector>

#include "platform/kvt/controles/Importacao_Itens_Grid_KVT.h"

namespace escrita {

class TEdit_Codigo_Search_YK;
class TLabel;

// The entry key ("Chave:", column BDCHAVE).
class TfrImportacao_Itens_Grid_Vinculado_Chave_YK : public TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_Chave_YK, TfrImportacao_Padrao_Itens_Grid_Vinculado_Emp_KVT)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_Chave_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  TLabel* lbCHAVE = nullptr;
  TEdit_Codigo_Search_YK* edCHAVE = nullptr;

protected:
  // A disabled label and edit of kind prTipo, for display.
  TEdit_Codigo_Search_YK* CriaEditExibicao(const char* prNome, const char* prRotulo, int prTipo, TLabel*& prLabel);
  // The edit takes the integer of column prCampo of the first detail row (empty without rows or
  // column).
  void MostraCampo(TEdit_Codigo_Search_YK& prEdit, const std::string& prCampo);
};

// Adds the item order ("Ordem do item:"): the frame's order column, else BDORDEM, else 0.
class TfrImportacao_Itens_Grid_Vinculado_Ordem_YK : public TfrImportacao_Itens_Grid_Vinculado_Chave_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_Ordem_YK, TfrImportacao_Itens_Grid_Vinculado_Chave_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_Ordem_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  // The order column ("BDORDEM" when the frame is created; callers may change it afterwards).
  const std::string& CampoOrdem() const { return FCampoOrdem; }
  void SetCampoOrdem(const std::string& prCampo) { FCampoOrdem = prCampo; }

  TLabel* lbORDEM = nullptr;
  TEdit_Codigo_Search_YK* edORDEM = nullptr;

protected:
  void FormCreate(TComponent* prSender) override;

private:
  std::string FCampoOrdem;
};

// Adds the product order ("Ordem do produto:", column BDORDEMPRO).
class TfrImportacao_Itens_Grid_Vinculado_Produto_YK : public TfrImportacao_Itens_Grid_Vinculado_Ordem_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_Produto_YK, TfrImportacao_Itens_Grid_Vinculado_Ordem_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_Produto_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  TLabel* lbORDEMPRO = nullptr;
  TEdit_Codigo_Search_YK* edORDEMPRO = nullptr;
};

// Adds the complementary-information order ("Ordem inf. complementar:", column BDORDEMIC).
class TfrImportacao_Itens_Grid_Vinculado_InfCom_YK : public TfrImportacao_Itens_Grid_Vinculado_Chave_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_InfCom_YK, TfrImportacao_Itens_Grid_Vinculado_Chave_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_InfCom_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  TLabel* lbOrdemIC = nullptr;
  TEdit_Codigo_Search_YK* edOrdemIC = nullptr;
};

// Adds the observation order ("Ordem observação:", column BDORDEMOBS).
class TfrImportacao_Itens_Grid_Vinculado_Obs_YK : public TfrImportacao_Itens_Grid_Vinculado_Chave_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_Obs_YK, TfrImportacao_Itens_Grid_Vinculado_Chave_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_Obs_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  TLabel* lbOrdemOBS = nullptr;
  TEdit_Codigo_Search_YK* edOrdemOBS = nullptr;
};

// Adds the ECF document order ("Ordem do doc. ECF:", column BDORDEMDOCECF).
class TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK : public TfrImportacao_Itens_Grid_Vinculado_Chave_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK, TfrImportacao_Itens_Grid_Vinculado_Chave_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK(TComponent* prOwner);
  void SetListaObj(const std::vector<TObject*>& prLista) override;

  TLabel* lbORDEMDOCECF = nullptr;
  TEdit_Codigo_Search_YK* edORDEMDOCECF = nullptr;
};

// Adds an "Ordem do ICMS:" edit, which stays empty (no column feeds it): only the key is shown.
class TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK : public TfrImportacao_Itens_Grid_Vinculado_Chave_YK {
  KVT_CLASS(TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK, TfrImportacao_Itens_Grid_Vinculado_Chave_YK)

public:
  explicit TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK(TComponent* prOwner);

  TLabel* lbORDEMDOCECF = nullptr;
  TEdit_Codigo_Search_YK* edORDEMDOCECF = nullptr;
};

}  // namespace escrita
