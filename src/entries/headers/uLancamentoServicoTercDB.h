#pragma once
// Services of self-employed workers kept by the payroll product (HDW_BASE_TSERVTERC), in the columns
// the other-document entries write, and the link of an entry to its payroll service
// (TOL_OKA_EMP_TF100AUTOFOLHA). The payroll's service class shares its name with the service-entry
// header, so it lives in its own namespace.

#include <set>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// The rows (by row number) an entry's on-line step already handled in an import.
class TLinhasTratadasOnline {
public:
  void Marca(int prRecNo, bool prTratada) {
    if (prTratada)
      FLinhas.insert(prRecNo);
    else
      FLinhas.erase(prRecNo);
  }
  bool Tem(int prRecNo) const { return FLinhas.count(prRecNo) > 0; }

private:
  std::set<int> FLinhas;
};

namespace folha {

class TLancamentoServico : public TDAOFactory {
  KVT_CLASS(TLancamentoServico, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Dataset "tbHDW_BASE_TSERVTERC"; tpIntegracao (rows held until the import is confirmed) with
  // prIntegracao, else tpTable.
  static TLancamentoServico* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODSERV)
  KVT_COLUNA_STRING(NRDOC)
  KVT_COLUNA_DATA(DATASERV)
  KVT_COLUNA_DATA(HORASERV)
  KVT_COLUNA_DATA(DATAPAGSERV)
  KVT_COLUNA_FLOAT(VALORSERV)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODTIPO)

  void SetTratouOnline(bool prTratou) { FTratadas.Marca(GetRecNo(), prTratou); }
  bool GetTratouOnline() { return FTratadas.Tem(GetRecNo()); }

private:
  TLinhasTratadasOnline FTratadas;
};

}  // namespace folha

class TTOL_OKA_EMP_TF100AUTOFOLHAMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TF100AUTOFOLHAMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Dataset "tbTOL_OKA_EMP_TF100AUTOFOLHA"; tpIntegracao with prIntegracao, else tpTable.
  static TTOL_OKA_EMP_TF100AUTOFOLHAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEYK)
  KVT_COLUNA_INTEGER(CODTERRH)
  KVT_COLUNA_INTEGER(CHAVERH)

  // The next payroll service key of the participant in the company (prQtd keys reserved; the
  // highest of the block is answered), above every service stored for them.
  int GetChaveRH(int prEmpresa, int prCodTer, int prQtd);

  void SetTratouOnline(bool prTratou) { FTratadas.Marca(GetRecNo(), prTratou); }
  bool GetTratouOnline() { return FTratadas.Tem(GetRecNo()); }

private:
  TLinhasTratadasOnline FTratadas;
};

}  // namespace escrita
