#pragma once
// A row of a Simples Nacional spreadsheet (OKA_EMP_TPLANILHASNDEB debits, OKA_EMP_TPLANILHASNCRED
// credits): an amount of a reference month tagged with the activity, the revenue base and the tax
// type of each of the eight taxes of the company's Simples Nacional plan.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TPLANILHASNDEBCREDPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TPLANILHASNDEBCREDPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODPLASN)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODIMPOSTO)
  KVT_COLUNA_INTEGER(CODTIPOIMPOSTO)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CHAVEDARF)
  KVT_COLUNA_STRING(IMPLANTESALDO)
  KVT_COLUNA_INTEGER(CODTIPOIMPPIS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCOFINS)
  KVT_COLUNA_INTEGER(CODTIPOIMPCSLL)
  KVT_COLUNA_INTEGER(CODTIPOIMPICMS)
  KVT_COLUNA_INTEGER(CODTIPOIMPINSSCPP)
  KVT_COLUNA_INTEGER(CODTIPOIMPIRPJ)
  KVT_COLUNA_INTEGER(CODTIPOIMPIPI)
  KVT_COLUNA_INTEGER(CODTIPOIMPISS)

  // Opens the company's rows with the descriptions of tax types, base and activity (debits also
  // with state, exit key and order and the exit item's nature), ordered by reference.
  void GetConsulta(int prCodEmp);
  // True, after telling the user, when a DAS was already issued for the company and reference.
  bool GetImpostodoMes(int prRef, int prEmp);
};

}  // namespace escrita
