#pragma once
// Enumerations of the CF-e SAT portal query.

namespace escrita {

// Which SAT documents a portal query fetches.
enum TSatTipoOperacao : int { toRecebidas, toEmitidas };

// Situation filter of a SAT portal query.
enum TSatSituacaoNota : int { snTodas, snApenasAutorizadas, snApenasCanceladas };

// Kind of document number of the SAT query.
enum TSatTipoIdentificacao : int { tiCPF, tiCNPJ };

}  // namespace escrita
