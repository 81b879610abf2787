#pragma once
// TComplementaDadosOutrasInfoNFE: completes stored rows that name an NF-e only by its access key
// (referenced documents of entries and exits, C113; fiscal documents of the cargo of transport
// exits, D162; carried goods of exits) from each key's portal page. The host lists the incomplete
// rows of a company and period (GetSqlListaChavesNFe), makes the key list from them and runs
// Executa: one UPDATE per page read, all run at the end as one batch in one transaction, then the
// outcome told (a failed batch with the database's text, nothing written).

#include <string>
#include <vector>

#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TSQLMGR;

class TComplementaDadosOutrasInfoNFE : public TCarregaDadosOutrasInfoNFEPadrao {
public:
  explicit TComplementaDadosOutrasInfoNFE(TComponent* prOwner = nullptr);
  ~TComplementaDadosOutrasInfoNFE() override;
  TComplementaDadosOutrasInfoNFE(const TComplementaDadosOutrasInfoNFE&) = delete;
  TComplementaDadosOutrasInfoNFE& operator=(const TComplementaDadosOutrasInfoNFE&) = delete;

  // The query of the rows to complete: carried goods outside a SPED run; in one, the referenced
  // documents with prCarregaC113, else the cargo documents with prCarregaD162, else a single blank.
  // The end date bounds the period only when given.
  static std::string GetSqlListaChavesNFe(int prCodEmp, TDateTime prDataInicial, TDateTime prDataFinal, bool prSped,
                                          bool prCarregaC113, bool prCarregaD162);
  static std::string GetSqlC113(int prCodEmp, TDateTime prDataInicial, TDateTime prDataFinal);
  static std::string GetSqlD162(int prCodEmp, TDateTime prDataInicial, TDateTime prDataFinal);
  static std::string GetSqlMovSaiCarTr(int prCodEmp, TDateTime prDataInicial, TDateTime prDataFinal);

  // The run: the statements emptied, the pages walked, the batch run and told.
  void Executa();
  void InicializaVariaveis();
  void ProcessoFinalizacao();
  // Runs the collected statements as one batch and tells the outcome; answers the database's
  // error text ("" when it ran or there was nothing to run).
  std::string ExecutaScriptCargaTransportada();

  const std::vector<std::string>& GetListaScripts() const { return FListaScripts; }
  // The closing message of the last run.
  const std::string& GetMensagemFinal() const { return FMensagemFinal; }

protected:
  void SetDadosC113() override;
  void SetDadosD162() override;
  void SetDadosSaiCartr() override;

private:
  int CodigoModelo();
  int Participante();
  std::vector<std::string> FListaScripts;
  TSQLMGR* FDAOTABDOCFIS = nullptr;
  std::string FMensagemFinal;
};

}  // namespace escrita
