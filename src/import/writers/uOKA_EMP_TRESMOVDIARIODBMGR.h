#pragma once
// A company's daily movement summaries (OKA_EMP_TRESMOVDIARIO): the summary documents the D400
// rows of transport entries refer to by code. In bulk-import mode the manager works on the session
// table, where a summary first met in an import is staged under a code local to the run; the
// confirmation moves the staged summaries into the registry under final codes (SP_IMPORTA_RMD).

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

class TOKA_EMP_TRESMOVDIARIO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TRESMOVDIARIO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SUBSERIE)
  KVT_COLUNA_STRING(NUMERO)
  KVT_COLUNA_DATA(DATAATIVINI)
  KVT_COLUNA_DATA(DATAATIVFIM)
};

// What a search of the registry is restricted to, beside the company: each value that is not null.
struct TFiltroRMD {
  Variant Serie, SubSerie, Numero;
  bool operator==(const TFiltroRMD&) const = default;
};

class TOKA_EMP_TRESMOVDIARIOMGR : public TOKA_EMP_TRESMOVDIARIO {
  KVT_CLASS(TOKA_EMP_TRESMOVDIARIOMGR, TOKA_EMP_TRESMOVDIARIO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TRESMOVDIARIO)
  // Dataset "tbOKA_EMP_TRESMOVDIARIO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // import posting with prIntegracao. prHugeFile with prIntegracao: the session table, packets of
  // 2000 rows and a new import session.
  static TOKA_EMP_TRESMOVDIARIOMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFile = false,
                                              int prIntegracao = 0);

  bool Inicializa() override;

  // A new code of the company's registry, from the application server.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd = 1);

  // Opens the registry rows of the company (every company when null) within the filter.
  void GetConsulta(const Variant& prCodEmp, const TFiltroRMD& prFiltro = TFiltroRMD());

  // Loads the lookup of existing summaries of the company (every company when null) within the
  // filter; a second call with the same company and filter runs nothing.
  void SetDAO_RMD_Existentes(const Variant& prCodEmp, const TFiltroRMD& prFiltro = TFiltroRMD());
  // The lookup loaded by SetDAO_RMD_Existentes (owned), nullptr before.
  TOKA_EMP_TRESMOVDIARIOMGR* GetDAORMDExistentes() const { return FDAORMDExistentes; }
  // The one manager of this class in the list (made and added when none), its lookup loaded for the
  // company and filter; nullptr for a nil list.
  static TOKA_EMP_TRESMOVDIARIOMGR* GetDAO_RMD(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                               const TFiltroRMD& prFiltro, const Variant& prCodEmp);

  // Whether the company's stored registry holds a summary of that series, sub-series and number
  // other than the one of code prCodigo (when not null).
  bool ExisteChaveUnica(int prCodEmp, const std::string& prSerie, const Variant& prCodigo,
                        const std::string& prNumero, const std::string& prSubSerie);

  // Before the session is moved: its staged rows that stand for a stored summary of the company.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Moves the session's summaries into the registry (SP_IMPORTA_RMD); false, with the database's
  // text as the save error, when the procedure fails (nothing is then moved).
  bool GravaTemporarioNaBase() override;

private:
  TOKA_EMP_TRESMOVDIARIOMGR* FDAORMDExistentes = nullptr;
  Variant FUltimaEmpresa;
  TFiltroRMD FUltimoFiltro;
  bool FCarregado = false;
};

}  // namespace escrita
