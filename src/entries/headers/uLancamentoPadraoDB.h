#pragma once
// Columns of every entry header (incoming, outgoing, service and other-document entries): a header
// row in the table of its kind, keyed by company (BDCODEMP) and entry key (BDCHAVE), the key issued
// by the application server.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// Payment condition of an entry (BDCONDPGTO).
enum TCondicaoPagamentoLancamento : int { cplVista = 0, cplPrazo = 1, cplOutras = 2 };

class TLancamentoPadrao : public TDAOFactory {
  KVT_CLASS(TLancamentoPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTER)  // 0 when the entry has no participant
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_INTEGER(CONDPGTO)  // TCondicaoPagamentoLancamento
  KVT_COLUNA_STRING(ESPECIE)
  KVT_COLUNA_NOMES(STRING, GetSerie, SetSERIE, "BDSERIE")
  KVT_COLUNA_VARIANT(SUBSERIE)
  KVT_COLUNA_VARIANT(NUMDOCINI)
  KVT_COLUNA_VARIANT(NUMDOCFIM)
  KVT_COLUNA_DATA(DATAEMISSAO)
  KVT_COLUNA_DATA(DATACANC)
  KVT_COLUNA_DATA(DATAINCOBRAVEL)
  KVT_COLUNA_BOOLEAN(ISVLRINCOBRAVEL)
  KVT_COLUNA_INTEGER(REFLAN)  // YYYYMM
  KVT_COLUNA_CURRENCY(VALORNOTA)
  KVT_COLUNA_CURRENCY(DESCONTONOTA)
  KVT_COLUNA_STRING(CHAVENFE)

  // prQtd new entry keys of the table's company from the application server: the highest of the
  // reserved block (the block is answer - prQtd + 1 .. answer).
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd) {
    return GetChaveServidorTabela(*this, prEmpresa, prChave, prQtd);
  }
};

}  // namespace escrita
