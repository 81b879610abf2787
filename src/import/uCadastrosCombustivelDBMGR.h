#pragma once
// A fuel station's equipment registries, per company: tanks (OKA_EMP_TCADTANQUE), pumps
// (OKA_EMP_TCADBOMBA) and nozzles (OKA_EMP_TCADBICO, each on one tank and one pump), with the
// selections the code-search edit reads a typed code with.

#include <map>
#include <string>

#include <memory>

#include "core/PlanoAcoesInconsistencia.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TInconsistencias_KVT;

class TOKA_EMP_TCADTANQUE : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_EMP_TCADTANQUE, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTANQUE)
  KVT_COLUNA_INTEGER(NUMERO)
  KVT_COLUNA_STRING(APELIDO)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_DATA(DTINICIOUSO)
  KVT_COLUNA_DATA(DTFIMUSO)
  KVT_COLUNA_INTEGER(CAPTANQUE)
};

class TOKA_EMP_TCADTANQUEMGR : public TOKA_EMP_TCADTANQUE {
  KVT_CLASS(TOKA_EMP_TCADTANQUEMGR, TOKA_EMP_TCADTANQUE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADTANQUE)
  // Dataset "tbOKA_EMP_TCADTANQUE" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // import posting with prIntegracao.
  static TOKA_EMP_TCADTANQUEMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
  // The first of a block of prQtd new tank codes of the company (0 for none).
  static int GetCodigoTanque_Integracao(int prEmp, int prQtd);
  // Every column of tank prTanque of company prEmp.
  void getSelect_Edit(int prEmp, int prTanque);
  // Loads the company's stored rows an imported row is compared against (none for company 0).
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
};

class TOKA_EMP_TCADBOMBA : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_EMP_TCADBOMBA, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODBOMBA)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(FABRICANTE)
  KVT_COLUNA_STRING(MODELO)
  KVT_COLUNA_INTEGER(MEDIDOR)
};

class TOKA_EMP_TCADBOMBAMGR : public TOKA_EMP_TCADBOMBA {
  KVT_CLASS(TOKA_EMP_TCADBOMBAMGR, TOKA_EMP_TCADBOMBA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADBOMBA)
  // Dataset "tbOKA_EMP_TCADBOMBA" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TCADBOMBAMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
  // The first of a block of prQtd new pump codes of the company (0 for none).
  static int GetCodigoBomba_Integracao(int prEmp, int prQtd);
  // Every column of pump prBomba of company prEmp.
  void getSelect_Edit(int prEmp, int prBomba);
  // Loads the company's stored rows an imported row is compared against (none for company 0).
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
};

class TOKA_EMP_TCADBICO : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_EMP_TCADBICO, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTANQUE)
  KVT_COLUNA_INTEGER(CODBOMBA)
  KVT_COLUNA_INTEGER(CODBICO)
  KVT_COLUNA_INTEGER(NUMERO)
  KVT_COLUNA_STRING(APELIDO)
  KVT_COLUNA_DATA(DTINIUSO)
  KVT_COLUNA_DATA(DTFIMUSO)
};

class TOKA_EMP_TCADBICOMGR : public TOKA_EMP_TCADBICO {
  KVT_CLASS(TOKA_EMP_TCADBICOMGR, TOKA_EMP_TCADBICO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADBICO)
  // Dataset "tbOKA_EMP_TCADBICO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TCADBICOMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
  // The stored nozzles of the company: "tank-pump" -> the first nozzle number to use for that pump
  // (the highest stored + 1).
  static std::map<std::string, std::string> GetListaBico(int prEmp);
  // Every column of nozzle prBico of tank prTanque of company prEmp, and of pump prBomba when a
  // pump is given (above 0).
  void getSelect_Edit(int prEmp, int prTanque, int prBico, int prBomba);
  // Loads the company's stored rows an imported row is compared against (none for company 0).
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The tanks and pumps of the registry a nozzle's are checked against (not owned).
  void SetDaoTanques(TDAOFactory* prDao) { FDaoTanques = prDao; }
  void SetDaoBombas(TDAOFactory* prDao) { FDaoBombas = prDao; }

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
  TDAOFactory* FDaoTanques = nullptr;
  TDAOFactory* FDaoBombas = nullptr;
};

// The seals of the pumps (their codes come from the server per pump).
class TOKA_EMP_TCADLACREMGR {
public:
  TOKA_EMP_TCADLACREMGR() = delete;
  // The highest code of a block of prQtd seal codes of the company for pump prBomba: the caller
  // counts down from it (prChave, the current code, is not used).
  static int GetChaveServidor(int prEmp, int prBomba, int prChave, int prQtd);
  static int GetChaveServidorLacre(int prEmp, int prBomba, int prQtd) { return GetChaveServidor(prEmp, prBomba, 0, prQtd); }
};

}  // namespace escrita
