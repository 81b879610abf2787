#pragma once
// How an import was started, and the kinds the import facade and its review run share.

#include <string>

namespace escrita {

// By hand, fed by the document-capture service, by the automatic-import scheduler, by the
// client-file integration worker, or by a partner's integration.
enum TTipoImportacaoAutomatica : int {
  tiaNenhuma = 0,
  tiaNenhum = tiaNenhuma,
  tiaCapturaDocumentos = 1,
  tiaPulvo = tiaCapturaDocumentos,
  tiaTrovo = 2,
  tiaIntegracaoArquivosCliente = 3,
  tiaNibo = 4,
  tiaContaAzul = 5
};

// The partner whose integration sent the documents.
enum TTipoImportacaoParceiro : int { TipNenhum = 0, TipNibo = 1, TipOmie = 2 };

// The document kind of an import run.
enum TTipoDocumentoXML : int {
  tdNFe = 0,
  tdNFCe = 1,
  tdCFe = 2,
  tdCTe = 3,
  tdTerceiro = 4,
  tdSped = 5,
  tdNFSe = 6,
  tdDuplicatas = 7,
  tdNF3e = 8,
  tdSpedFiscal = 9,
  tdParticipanteNota = 10,
  tdNFCom = 11
};

// What an unattended run carries about itself: the SPED file it reads, the scheduler's current run,
// and the company and batch the client-file worker is importing. Held by the run (facade and
// review), never process-wide.
struct TContextoImportacao {
  std::string WP_NOMEARQUIVOSPED;
  int WP_AGENDAMENTO = 0;
  int WP_EMPRESA = 0;
  int WP_PLANO_TROVO = 0;
  int WP_ORDEM_AGENDAMENTO = 0;
  int WP_TIPOPROCESSO_TORVANE = 0;
  int CodEmpIntegracaoArquivos = 0;
  int LoteIntegracaoArquivos = 0;
};

}  // namespace escrita
