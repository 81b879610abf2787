#pragma once
// The per-kind managers of the complementary information of goods entries (register C110) and of
// the rows it refers to: processes (C111), collection documents (C112), fiscal documents (C113),
// fiscal coupons (C114, built elsewhere), the exit's collection and delivery places (C115) and
// CF-e SAT coupons (C116), for incoming (OKA_EMP_TMOVENT...) and outgoing (OKA_EMP_TMOVSAI...)
// entries: how each is bound for editing, consulting and importing, the C110 manager's children,
// the review queries of an import of exits, and the collection-and-delivery checks.

#include <map>
#include <string>

#include "entries/sped/OKA_EMP_TMOVCUPOMREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVENTSAIDOCAREF.h"
#include "entries/sped/OKA_EMP_TMOVENTSAIINFCOM.h"
#include "entries/sped/OKA_EMP_TMOVPROREF_PADRAO.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

// ---- C111 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAIPROREFMGR : public TOKA_EMP_TMOVPROREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIPROREFMGR, TOKA_EMP_TMOVPROREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROREF_PADRAOMGR)
  // The editing module when prCad or prIntegracao, else the consulting one.
  static TOKA_EMP_TMOVSAIPROREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTPROREFMGR : public TOKA_EMP_TMOVPROREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTPROREFMGR, TOKA_EMP_TMOVPROREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROREF_PADRAOMGR)
  static TOKA_EMP_TMOVENTPROREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
};

// ---- C112 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAIDOCAREFMGR : public TOKA_EMP_TMOVDOCAREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDOCAREFMGR, TOKA_EMP_TMOVDOCAREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDOCAREF_PADRAOMGR)
  static TOKA_EMP_TMOVSAIDOCAREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                              bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTDOCAREFMGR : public TOKA_EMP_TMOVDOCAREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDOCAREFMGR, TOKA_EMP_TMOVDOCAREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDOCAREF_PADRAOMGR)
  static TOKA_EMP_TMOVENTDOCAREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
};

// ---- C113 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAIDOCFREFMGR : public TOKA_EMP_TMOVDOCFREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDOCFREFMGR, TOKA_EMP_TMOVDOCFREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDOCFREF_PADRAOMGR)
  static TOKA_EMP_TMOVSAIDOCFREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                              bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  std::string GetSQLInconsistencias() override;
};

// Referenced documents of incoming entries (also used by the SPED and NF-e importers).
class TOKA_EMP_TMOVENTDOCFREFMGR : public TOKA_EMP_TMOVDOCFREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDOCFREFMGR, TOKA_EMP_TMOVDOCFREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDOCFREF_PADRAOMGR)
  static TOKA_EMP_TMOVENTDOCFREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  ~TOKA_EMP_TMOVENTDOCFREFMGR() override = default;
  bool Inicializa() override;
};

// ---- C115 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAILOCCOL : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAILOCCOL, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(CODCIDCOLETA)
  KVT_COLUNA_INTEGER(CODTERCOLETA)
  KVT_COLUNA_INTEGER(CODTERENTREGA)
  KVT_COLUNA_INTEGER(CODTRAN)
  KVT_COLUNA_INTEGER(CODCIDENTREGA)
  KVT_COLUNA_INTEGER(ORDEMLOCCOL)
};

class TOKA_EMP_TMOVSAILOCCOLMGR : public TOKA_EMP_TMOVSAILOCCOL {
  KVT_CLASS(TOKA_EMP_TMOVSAILOCCOLMGR, TOKA_EMP_TMOVSAILOCCOL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAILOCCOL)
  static TOKA_EMP_TMOVSAILOCCOLMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);
  ~TOKA_EMP_TMOVSAILOCCOLMGR() override;

  // After the framework's checks, for the collection then the delivery participant:
  // "participante não informado!", "participante não existente na base ou inconsistente!" (linked
  // to a staged participant the staged registry lacks) or "participante não existente na base!".
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetCamposVinculo() override;  // "BDCODTERCOLETA;BDCODTERENTREGA"
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;

  // The participants loaded for the import (not owned): the registry of the owner's consultation list.
  void SetDaoTerceirosExistentes(TObjListaDAOConsulta* prLista = nullptr);
  void SetDaoTerceirosExistentes(TDAOFactory* prDao) { FDaoTerceirosExistentes = prDao; }
  TDAOFactory* GetDaoTerceirosExistentes() const { return FDaoTerceirosExistentes; }
  // The staged registries of the import by upper-cased column name (not owned).
  void SetListaDAOInconsistencias(const std::map<std::string, TDAOFactory*>* prLista) { FListaDAOInconsistencias = prLista; }

  void Show(TComponent* prSender) override;  // "TfrLancamentoLocCol"
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C115"
  // The review tree's button on a C110 row (prDAOMaster, a C110 manager).
  void ClickC115(TComponent* prSender, TDAOFactory* prDAOMaster);
  // Asks the server to link the participants of the staged places of this session.
  void VincularParticipante();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void ChecaParticipante(TInconsistencias_KVT* prLista, const std::string& prPrefixo, const char* prCampo,
                         const char* prCampoAlt);
  TDAOFactory* FDaoTerceirosExistentes = nullptr;
  const std::map<std::string, TDAOFactory*>* FListaDAOInconsistencias = nullptr;
};

// ---- C116 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAICUPOMREFMGR : public TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAICUPOMREFMGR, TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR)
  // In large-file mode on "TMP_OKA_EMP_TMOVSAICUPOM_TEMP".
  static TOKA_EMP_TMOVSAICUPOMREFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                               bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVSAICUPOMREFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // No key from the server: the rows take their order from the memory numbering.
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTCUPOMREFMGR : public TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTCUPOMREFMGR, TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR)
  static TOKA_EMP_TMOVENTCUPOMREFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static TOKA_EMP_TMOVENTCUPOMREFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
  bool Inicializa() override;
};

// ---- C110 -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVSAIINFCOMMGR : public TOKA_EMP_TMOVENTSAIINFCOMDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIINFCOMMGR, TOKA_EMP_TMOVENTSAIINFCOMDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSAIINFCOMDBMGR)
  // With its children C111, C112, C113, C115, C114 and C116, created over it with the same flags.
  static TOKA_EMP_TMOVSAIINFCOMMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory = false,
                                             bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  std::string GetSQLInconsistencias() override;

  void SetDAOLocalColeta(TOKA_EMP_TMOVSAILOCCOLMGR* prDao) { FDAOLocalColeta = prDao; }
  TOKA_EMP_TMOVSAILOCCOLMGR* GetDAOLocalColeta() const { return FDAOLocalColeta; }

private:
  TOKA_EMP_TMOVSAILOCCOLMGR* FDAOLocalColeta = nullptr;
};

class TOKA_EMP_TMOVENTINFCOMMGR : public TOKA_EMP_TMOVENTSAIINFCOMDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTINFCOMMGR, TOKA_EMP_TMOVENTSAIINFCOMDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSAIINFCOMDBMGR)
  // With its children C111, C112, C113, C114 and C116, created over it with the same flags.
  static TOKA_EMP_TMOVENTINFCOMMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prMemory = false,
                                             bool prIntegracao = false);
  bool Inicializa() override;
};

}  // namespace escrita
