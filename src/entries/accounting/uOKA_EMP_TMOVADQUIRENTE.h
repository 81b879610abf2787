#pragma once
// Children of a real-estate operation (F200): its acquirers with their shares, its process
// references (F211) and its further development and unit pairs, and the split of a value among the
// acquirers.

#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// Acquirers of an operation (OKA_EMP_TMOVADQUIRENTE): orders from the server, share in percent.
class TOKA_EMP_TMOVADQUIRENTE : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVADQUIRENTE, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_CURRENCY(PERCENTUAL)
};

class TOKA_EMP_TMOVADQUIRENTEMGR : public TOKA_EMP_TMOVADQUIRENTE {
  KVT_CLASS(TOKA_EMP_TMOVADQUIRENTEMGR, TOKA_EMP_TMOVADQUIRENTE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVADQUIRENTE)
  // In memory the rows are numbered by BDORDEM within their operation.
  static TOKA_EMP_TMOVADQUIRENTEMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory);
  bool Inicializa() override;
  // The first of prQtdChave new acquirer orders of operation prChave of company prCodEmp.
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // Opens the acquirers of one operation, in order.
  void CarregaAdquirentes(int prCodEmp, int prChave);
  void SetChaveLanOnline(int prChave) { FChaveLanOnline = prChave; }
  int GetChaveLanOnline() const { return FChaveLanOnline; }

private:
  int FChaveLanOnline = 0;
};

// The shares of prValor by the percentages, each rounded to four places and the last taking what
// the others left, so that the shares always add up to prValor (percentages that do not add up to
// 100 are not corrected: the last acquirer carries the difference).
std::vector<Currency> GetPartesAdquirentes(Currency prValor, const std::vector<Currency>& prPercentuais);

// Process references of an operation (F211).
class TOKA_EMP_TMOVOPIMOB_PROREF_F211 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOB_PROREF_F211, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPROCREF)
  KVT_COLUNA_INTEGER(ORDEMACAO)
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_COLUNA_STRING(NUMPROC)
  KVT_COLUNA_STRING(INDSECJUDICIARIA)
  KVT_COLUNA_STRING(IDVARA)
  KVT_COLUNA_STRING(DESCACAO)
  KVT_COLUNA_DATA(DATASENTENCA)
};

class TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR : public TOKA_EMP_TMOVOPIMOB_PROREF_F211 {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR, TOKA_EMP_TMOVOPIMOB_PROREF_F211)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOB_PROREF_F211)
  // In memory and for editing the rows are numbered by BDORDEMPROCREF within their operation.
  static TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory);
  // The operation the screen works on.
  void SetCODEMP(int prCodEmp) {
    FCODEMP = prCodEmp;
    TOKA_EMP_TMOVOPIMOB_PROREF_F211::SetCODEMP(prCodEmp);
  }
  void SetCHAVE(int prChave) {
    FCHAVE = prChave;
    TOKA_EMP_TMOVOPIMOB_PROREF_F211::SetCHAVE(prChave);
  }
  int GetCodEmpOperacao() const { return FCODEMP; }
  int GetChaveOperacao() const { return FCHAVE; }

private:
  int FCODEMP = 0;
  int FCHAVE = 0;
};

// Further development and unit pairs of an operation.
class TOKA_EMP_TMOVF200VARUNIIMOB : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVF200VARUNIIMOB, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
  KVT_COLUNA_INTEGER(CODIGOUNIIMOB)
};

class TOKA_EMP_TMOVF200VARUNIIMOBMGR : public TOKA_EMP_TMOVF200VARUNIIMOB {
  KVT_CLASS(TOKA_EMP_TMOVF200VARUNIIMOBMGR, TOKA_EMP_TMOVF200VARUNIIMOB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVF200VARUNIIMOB)
  static TOKA_EMP_TMOVF200VARUNIIMOBMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
