#pragma once
// UneCont: one "NFe" element per note with its provider and taker groups, the federal
// withholdings with their revenue codes, the INSS details of the EFD-Reinf, a payment plan whose
// installments go one by one to the manager's routine, and the IBS/CBS group. Registered by class
// name; the UneCont manager constructs it, sets the date choice and the installment routine.

#include <functional>
#include <string>
#include <string_view>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_UneCont : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_UneCont, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_UneCont(TComponent* prOwner);
  // Called once per installment of a note: the note holding that installment (its number from 1),
  // the counterpart, and the kind of the note (0 taken by the company, 1 issued by it).
  using TParcelamento = std::function<void(const TNF_SERV& prNota, const TCLIENTES_FORNECEDORES& prPessoa, int prTipoNota)>;
  // 0: the note is dated by its issue date; any other value: by its competence.
  void SetIndexData(int prIndice) { FIndexData = prIndice; }
  int GetIndexData() const { return FIndexData; }
  TParcelamento FOnParcelamento;

  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // How the system writes its amounts: "1.234,56" or "1234.56", a rate with or without "%" ("10%").
  static constexpr TFormaNumero cNumero{.Decimal = mdQualquer, .Milhar = true, .Porcento = true};
  // A date of an installment, written year first ("2024-03-15T10:00:00"), as the installments keep
  // it: "15/03/2024"; "" when blank; any other text refuses the note with the field named.
  static std::string ExtrairDataDDMMAAAA(std::string_view prCampo, const std::string& prDataHora);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  int FIndexData = 0;
};

}  // namespace escrita
