#pragma once
// The PRODEST note export ("NOTA_FISCAL" notes issued by the company, checked against the CNPJ of
// the file's letterhead), the Governa layout ("tc" groups of "ts" values) and the class of the
// system's own layout, whose extraction reads nothing. PRODEST and Governa are registered by name.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_PRODEST_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_PRODEST_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_PRODEST_XMLX(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  // 0 (or a non-number): the issue date leads; another value: the competence. Unset (empty), the
  // note is dated in its competence month on the issue day (the month's last day at most).
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagData() const { return wTagData; }
  // The note date of the element for a date choice (see SetTagDataNF).
  static std::string fRetornaDataEmissao(const TXMLX_Node* prNota, const std::string& prTag);
  std::string wEspecie;
  bool wObterCidadeNota = false;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  std::string wTagData;
};

class TObjNFSeImport_Governa_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Governa_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Governa_XMLX(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // The company's ISS base reduction, in percent (0: none).
  Currency FEmp_ReducISSQN;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_PADRAOKVT : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_PADRAOKVT, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_PADRAOKVT(TComponent* prOwner);
  // Reads nothing and leaves the lists as they are.
  void ExtrairDados(TListaNotasNFSe&, TListaPessoasNFSe&, TListaNotasNFSe&) override {}
};

}  // namespace escrita
