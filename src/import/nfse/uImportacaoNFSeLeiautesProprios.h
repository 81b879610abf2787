#pragma once
// Layout managers that read their municipal files themselves, one import record per note written by
// the base's layout road: GovDigital (XML, code 16), Joinville (XML batches or single notes, code 14),
// Betha (Abrasf-style XML, code 3), Ginfes (XML, code 4, when its parser is not installed) and EISS (comma-separated text, code 5). Each compares both
// parties of every note with the company and leaves out, with a message, a note that names the
// company on neither side.

#include <string>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TRadioGroup_Padrao_KVT;
class TXMLX_Node;

class TImportacaoNFSeGovDigitalDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeGovDigitalDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeGovDigitalDBMgr* CreateMgr(TComponent* prOwner) {
    return CriaDAO<TImportacaoNFSeGovDigitalDBMgr>(prOwner);
  }

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosXML() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }
  int GetTipoISS() override { return 16; }

private:
  void LeNota(TXMLX_Node* prNota);
};

class TImportacaoNFSeJoinvilleDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeJoinvilleDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeJoinvilleDBMgr* CreateMgr(TComponent* prOwner) {
    return CriaDAO<TImportacaoNFSeJoinvilleDBMgr>(prOwner);
  }
  // The number option: item 0 the note number first, another item the RPS number first.
  void SetBuscarNumDoc(TRadioGroup_Padrao_KVT* prGrupo) { FBuscarNumDoc = prGrupo; }
  TRadioGroup_Padrao_KVT* GetBuscarNumDoc() const { return FBuscarNumDoc; }
  // The first and last numbers of a note element by the option.
  std::pair<std::string, std::string> SetNumeroDocumento(TXMLX_Node* prNota);

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosXML() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }
  int GetTipoISS() override { return 14; }

private:
  void LeNota(TXMLX_Node* prNota);
  TRadioGroup_Padrao_KVT* FBuscarNumDoc = nullptr;
  TDateTime FDataEmissao;
};

class TImportacaoNFSeBethaDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeBethaDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeBethaDBMgr* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSeBethaDBMgr>(prOwner); }
  // Item 0 the issue date, item 1 the competence (without a control or a choice: the issue date).
  void SetDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissaoPela = prGrupo; }
  TRadioGroup_Padrao_KVT* GetDtEmissaoPela() const { return FDtEmissaoPela; }

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosXML() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }

private:
  void LeNota(TXMLX_Node* prNota);
  TRadioGroup_Padrao_KVT* FDtEmissaoPela = nullptr;
};

class TImportacaoNFSeGinfesDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeGinfesDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  // With the Ginfes parser when it is registered; otherwise the manager reads the files itself.
  static TImportacaoNFSeGinfesDBMgr* CreateMgr(TComponent* prOwner);
  // Item 0 the issue date, item 1 the competence (without a control or a choice: the issue date).
  void SetDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissaoPela = prGrupo; }
  TRadioGroup_Padrao_KVT* GetDtEmissaoPela() const { return FDtEmissaoPela; }

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosXML() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }

private:
  void LeNota(TXMLX_Node* prNota);
  TRadioGroup_Padrao_KVT* FDtEmissaoPela = nullptr;
};

class TImportacaoNFSeEISSDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeEISSDBMgr, TImportacaoNFSeMGR)

public:
  explicit TImportacaoNFSeEISSDBMgr(TComponent* prOwner) : TImportacaoNFSeMGR(prOwner) { SetSeparador(","); }
  static TImportacaoNFSeEISSDBMgr* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSeEISSDBMgr>(prOwner); }

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosTXT() override;
  std::string GetTipoNF(const std::string& /*prTipo*/) override { return {}; }
};

// Registers the five managers by name (the dispatcher creates them by name).
void RegistraGerentesLeiauteProprio();

}  // namespace escrita
