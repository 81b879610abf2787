#pragma once
// The Indaiatuba layout in three text forms: a fixed-column file of issued notes, the new
// "|"-separated file of issued notes and the "|"-separated file of services issued and taken. The
// form of each file comes from its own first line (the company's municipal registration, the
// services-taken marks with the company's CNPJ, or the CNPJ after the first "|").

#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Indaiatuba : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Indaiatuba, TObjNFSeImport)

public:
  enum TLeiauteArquivo : int { tlaAlheio, tlaFixo, tlaNovo, tlaTomados };

  explicit TObjNFSEImport_Indaiatuba(TComponent* prOwner);
  void SetInscMun(const std::string& prIM) { FInscMun = prIM; }
  const std::string& GetInscMun() const { return FInscMun; }

  // True when at least one file of the run is of the company (by its first line); with none, the
  // information "O arquivo não pertence a empresa selecionada!" (when messages are shown).
  bool fValidaArquivo() override;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // The form of a file by its first line (tlaAlheio: not the company's).
  TLeiauteArquivo LeiauteDaLinha(const std::string& prPrimeiraLinha) const;
  static std::string RemoveZerosAEsquerda(const std::string& prTexto);
  // The street-type name of an abbreviation: the fixed-column list, or the new layout's table.
  static std::string fTrataLogradouro(const std::string& prAbreviatura, bool prLayoutNovo);
  // The fields of a new-layout line, from 1 (field 0 empty); field 34 may hold "|".
  static std::vector<std::string> CamposLayoutNovo(const std::string& prLinha);

  // The form of the file being read.
  bool FLayoutNovo = false;
  bool FTomados = false;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  TLeiauteArquivo LeiauteDaEntrada(const std::string& prEntrada) const;
  void pAdicionaNotaTXTFixo(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pAdicionaNotaTXTLayoutNovo(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pAdicionaNotaTXTTomados(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);

  std::string FInscMun;
};

}  // namespace escrita
