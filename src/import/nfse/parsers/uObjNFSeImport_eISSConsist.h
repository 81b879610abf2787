#pragma once
// The e-ISS layout of Consist in three forms that carry the same fields, decided per file: XML
// files of "NOTA" elements, fixed-column text files (note lines of 666 characters) and separated
// text files (the separator is the first character of the first line that is not a digit).

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_eISS_Consist : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_eISS_Consist, TObjNFSeImport)

public:
  explicit TObjNFSeImport_eISS_Consist(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The ISS withheld by the payment indicator (1 on a provided note, 2 on a taken one), the base
  // from the value and rate (or from the ISS), the rest of the value exempt or other.
  void pFinalizaImportacaoNFSe(TNF_SERV& prNota, int prIndicador) const;

  // The fields of one note, as a form gives them (amounts of the text forms in hundredths).
  struct TCamposNota {
    std::string Prestador, Numero, Serie, DataEmissao, DataCancelamento, Valor, ISS, Indicador, Servico, Aliquota,
        NomePrestador, CidadePrestador, UFPrestador, Tomador, NomeTomador, CidadeTomador, UFTomador, Verificacao,
        CidadeNota;
  };

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  // One line of the current text file, in the form found from its first line.
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  // prCentesimos: amounts in hundredths (the text forms); prCancelada: the cancellation read by its form.
  void pAdicionaNota(const TCamposNota& prCampos, bool prCentesimos, bool prCancelada, TListaNotasNFSe& prNotas,
                     TListaPessoasNFSe& prPessoas);
  bool FColunado = false;
  char FSeparador = '\b';
};

}  // namespace escrita
