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
class TObjListaDAOConsulta;
}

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
  // The company's tanks with their product's description.
  void GetConsulta(int prEmp);
  // Loads the company's stored rows an imported row is compared against (none for company 0), and
  // the company's products; joins the consultation list when it holds no tank manager.
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  // The tank manager of the consultation list (created in query mode, loaded and added when the
  // list holds none); nullptr without a list.
  static TOKA_EMP_TCADTANQUEMGR* GetDAOTanque(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp);
  // The staged rows of the import's other nodes, by the column that refers to them ("BDCODPROD").
  void SetListaDAOInconsistencias(const std::map<std::string, TDAOFactory*>* prLista) { FListaDAOInconsistencias = prLista; }
  TDAOFactory* GetDaoCadProdutos() const { return FDaoCadProdutos; }
  bool Inicializa() override;
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2. Then a
  // missing product, or a product new in this import that the import does not hold.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Inside the review's transaction: a stored tank answered yes makes way for the staged one.
  void RTTI_AposImportacao() override;

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
  std::unique_ptr<TDAOFactory> FProdutosProprio;
  TDAOFactory* FDaoCadProdutos = nullptr;
  const std::map<std::string, TDAOFactory*>* FListaDAOInconsistencias = nullptr;
};

class TOKA_EMP_TCADLACREMGR;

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
  // Dataset "tbOKA_EMP_TCADBOMBA" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with
  // its seal manager (same prCad and prIntegracao).
  static TOKA_EMP_TCADBOMBAMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
  TOKA_EMP_TCADLACREMGR* GetOKA_EMP_TCADLACREDBMGR() const { return FOKA_EMP_TCADLACREDBMGR; }
  static TOKA_EMP_TCADBOMBAMGR* GetDAOBomba(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp);
  // The first of a block of prQtd new pump codes of the company (0 for none).
  static int GetCodigoBomba_Integracao(int prEmp, int prQtd);
  // Every column of pump prBomba of company prEmp.
  void getSelect_Edit(int prEmp, int prBomba);
  // Every column of the company's pumps.
  void GetConsulta(int prEmp);
  // Loads the company's stored rows an imported row is compared against (none for company 0).
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Inside the review's transaction: a stored pump answered yes makes way for the staged one.
  void RTTI_AposImportacao() override;

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
  TOKA_EMP_TCADLACREMGR* FOKA_EMP_TCADLACREDBMGR = nullptr;  // owned (component child)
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
  // The nozzles of tank prTanque of the company, and of pump prBomba when one is given (above 0).
  void GetConsulta(int prEmp, int prTanque, int prBomba);
  // Loads the company's stored rows an imported row is compared against (none for company 0); with
  // a consultation list, the stored tanks and pumps of the list's managers too.
  void SetDAOExistentes(int prEmp);
  TDAOFactory* GetDAOExistentes() const { return FDAOExistentes.get(); }
  static TOKA_EMP_TCADBICOMGR* GetDAOBico(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp);
  // A row already stored (by its natural key) asks whether the import updates it (the plan's
  // option, else the user; unattended, no); a no marks the staged row BDINCONSISTENTE 2. Then its
  // tank and pump: given, and held by the import when new in it (BDALTCODTANQUE / BDALTCODBOMBA
  // 1 and the import's list set), else stored.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Inside the review's transaction: a stored nozzle answered yes makes way for the staged one.
  void RTTI_AposImportacao() override;
  // The stored tanks and pumps a nozzle's are checked against (not owned).
  void SetDaoTanques(TDAOFactory* prDao) { FDaoTanques = prDao; }
  void SetDaoBombas(TDAOFactory* prDao) { FDaoBombas = prDao; }
  // The staged rows of the import's other nodes, by the column that refers to them ("BDCODTANQUE",
  // "BDCODBOMBA").
  void SetListaDAOInconsistencias(const std::map<std::string, TDAOFactory*>* prLista) { FListaDAOInconsistencias = prLista; }
  bool Inicializa() override;

private:
  std::unique_ptr<TDAOFactory> FDAOExistentes;
  TDAOFactory* FDaoTanques = nullptr;
  TDAOFactory* FDaoBombas = nullptr;
  // The tanks and pumps this import adds (the import's nodes, when the consultation list holds them).
  TDAOFactory* FTanquesImportacao = nullptr;
  TDAOFactory* FBombasImportacao = nullptr;
  const std::map<std::string, TDAOFactory*>* FListaDAOInconsistencias = nullptr;
};

// The seals of a pump (OKA_EMP_TCADLACRE): their codes are numbered per pump.
class TOKA_EMP_TCADLACRE : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADLACRE, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODBOMBA)
  KVT_COLUNA_INTEGER(CODLACRE)
  KVT_COLUNA_STRING(NUMERO)
  KVT_COLUNA_DATA(DTLACRACAO)
  KVT_COLUNA_DATA(DTFIMUSO)
};

class TOKA_EMP_TCADLACREMGR : public TOKA_EMP_TCADLACRE {
  KVT_CLASS(TOKA_EMP_TCADLACREMGR, TOKA_EMP_TCADLACRE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADLACRE)
  // Dataset "TBOKA_EMP_TCADLACRE", aggregated to its pump: staged with prIntegracao (every seal of
  // the company under the staged pumps, with BDALTCODBOMBA), else in memory numbered by BDCODLACRE.
  static TOKA_EMP_TCADLACREMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
  // The highest code of a block of prQtd seal codes of the company for pump prBomba: the caller
  // counts down from it (prChave, the current code, is not used).
  static int GetChaveServidor(int prEmp, int prBomba, int prChave, int prQtd);
  static int GetChaveServidorLacre(int prEmp, int prBomba, int prQtd) { return GetChaveServidor(prEmp, prBomba, 0, prQtd); }
  void SetCodEmp(int prEmp) { FCodEmp = prEmp; }
  void SetCodBomba(int prBomba) { FCodBomba = prBomba; }
  void SetDAOLacres(TDAOFactory* prDao) { FDAOLacres = prDao; }
  // The company's stored seals (BDCODEMP, BDCODBOMBA, BDCODLACRE, BDNUMERO; none for company 0).
  void SetDAOLacresExistentes(int prEmp);
  TDAOFactory* GetDAOLacresExistentes() const { return FLacresExistentes.get(); }
  // Re-points the seals of re-keyed pumps: a seal new under a new pump (BDALTCODBOMBA 1) takes the
  // pump's server code from prPai's key list, unless it is marked out of the import (1, 2 or 3).
  bool SetChaveServidor(TDAOFactory* prPai);
  // The same over any seal rows prLacres (the review's pass over the pumps' seals).
  static void ReapontaBombas(TDAOFactory* prLacres, TDAOFactory* prPai);
  // Opens the host's seal screen on this manager.
  void Show();
  bool Inicializa() override;

private:
  int FCodEmp = 0;
  int FCodBomba = 0;
  TDAOFactory* FDAOLacres = nullptr;
  std::unique_ptr<TDAOFactory> FLacresExistentes;
};

}  // namespace escrita
