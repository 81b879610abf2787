#pragma once
// Records of the framework that the importers hand to the installment and settlement managers:
// the header of an imported note, the installment data of a service note and a settlement request.

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

// Header of a note of an import: company, key, document number, participant's CNPJ and name, note
// value, date and the taxes withheld on it (for the installments the importers generate).
struct TDadosCabecalhoSLImportacao {
  int CODEMP = 0;
  int CHAVE = 0;
  std::string NUMDOC;
  std::string CNPJ;
  std::string NOMETER;
  Currency VALORNOTA;
  TDateTime DATA;
  Currency FUNRURAL, INSS, ISS, IR, CSLL, COFINS, PIS;
};

// One installment of an imported service note.
struct TDadosParcelamentoNFS {
  Currency ValorParcela;
  std::string DataVencimento;     // date text dd/mm/yyyy
  Currency ValorNotaSemRetencao;  // note value without withholdings
  int QtdParcelas = 0;
  std::string DataPagamento;      // empty when unpaid
  Currency ValorPago;
  int CodPlanoOnline = 0;
  int ChaveConfOnline = 0;
  int CodAtvm = 0;
  int CodObrSer = 0;
  int TipoLan = 0;
  // The installment as a layout calls it back: its number, discount, interest, fine, the note's
  // number, participant (code, name, CNPJ without signs) and value.
  int NumeroParcela = 0;
  Currency ValorDesconto, ValorJuros, ValorMulta;
  std::string NumeroDoc;
  int CodTerc = 0;
  std::string NomeTerc;
  std::string CNPJ;
  Currency ValorNota;
};

// A settlement request for one installment.
struct TDadosBaixaParcelamento {
  int CodEmp = 0;
  int Chave = 0;
  int OrdemPar = 0;
  Currency ValorParcela;
  Currency ValorPgtoPar;
  TDateTime DataPgtoPar;
  int CodPlanoOnline = 0;
  int ChaveConfOnline = 0;
  int CodTipoBaixa = 0;
  int CodNat = 0;
  int CodAtvm = 0;
  std::string NumDoc;
  int CodObrSer = 0;
  int CodTerc = 0;
  std::string NomeTerc;
  int TipoLan = 0;
  int ChaveDebPgto = 0;  // the receiving account of the settlement (0: the configuration's)
  Currency FRetPIS, FRetCOFINS, FRetCSLL, FRetIRRF, FRetISSQN, FRetINSS, FRetFUNRURAL;
};

}  // namespace escrita
