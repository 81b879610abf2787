#pragma once
// The company's registry of ECF machines (cash registers, points of sale; OKA_BASE_TCADMAQMRC): the
// set of existing machines shared by the objects of one screen or import, server-issued machine
// orders, the checks and the question asked when an imported machine already exists, and the
// commit of imported machines.

#include <set>
#include <string>
#include <utility>

#include "core/PlanoAcoesInconsistencia.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TDBGrid;
class TObjListaDAOConsulta;

class TOKA_BASE_TCADMAQMRC : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_BASE_TCADMAQMRC, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEMMAQ)
  KVT_COLUNA_INTEGER(NRMAQ)
  KVT_COLUNA_STRING(SERIEMAQ)
  KVT_COLUNA_INTEGER(TIPOMAQ)
  KVT_COLUNA_STRING(ESPECIE)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_FLOAT(VALGTINI)
};

class TOKA_BASE_TCADMAQMRCMGR : public TOKA_BASE_TCADMAQMRC {
  KVT_CLASS(TOKA_BASE_TCADMAQMRCMGR, TOKA_BASE_TCADMAQMRC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADMAQMRC)

  // Dataset "tbOKA_BASE_TCADMAQMRC" on "dmYKCadastro" (Cadastro) or "dmYKConsulta"; tpIntegracao
  // with prIntegracao, else tpTable; the session table TMP_OKA_BASE_TCADMAQMRC_TEMP in bulk mode
  // (packets of 2000, a new session).
  static TOKA_BASE_TCADMAQMRCMGR* CreateMGR(TComponent* AOwner, bool Cadastro, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao);

  bool Inicializa() override;

  // The set of existing machines (read-only, owned), nil until loaded.
  TOKA_BASE_TCADMAQMRCMGR* GetDAOMaqMRCExistentes() const { return FDAOMaqMRCExistentes; }
  // Loads the machines of the company (every company when Null) matching the program's condition
  // prWhere; a second call for the same company and condition runs nothing.
  void SetDAOMaqMRCExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());
  // The one manager of this class in the list, loaded for the company (nullptr for a nil list).
  static TOKA_BASE_TCADMAQMRCMGR* GetDAOMaqMRC(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                               const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());

  // Opens the registry, with the program's condition (" where ...") when given.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  // A column of the machine: 0, "" or false when null or when there is no such machine. Only
  // columns of OKA_BASE_TCADMAQMRC are accepted; any other name raises.
  static Variant GetCampos(TComponent* prOwner, int prCODEMP, int prORDEMMAQ, const std::string& prCampoRetornar);
  // Whether another machine of the company has this number and series (prORDEMMAQ, when not Null,
  // is the machine being edited and is left out).
  bool ExisteChaveUnica(int prCODEMP, int prNRMAQ, const std::string& prSERIEMAQ, const Variant& prORDEMMAQ);

  // The order of a new machine of the company (from the application server).
  int GetOrdem_MaquinaMRC(int prEmp);
  // The first order of a block of prTotalRegistro orders; 0, without asking the server, for none.
  int GetOrdem_MaquinaMRC_Integracao(int prEmp, int prTotalRegistro);

  // The review screen picked another machine order for the staged reading of prDAO: its number,
  // series and initial grand total are taken from prDAOCadMaqMRC (0, "" and 0 when not found) into
  // the fields prDAO has, BDALTORDEMMAQ set to 0 when it exists, and the row posted.
  static void SetDescricoesMaquinaMRC(TDAOFactory* prDAO, TDAOFactory* prDAOCadMaqMRC, TDBGrid* prGrid, bool prItens);

  // Terminal and reference month of the import, passed to the server's check.
  void SetID_Terminal(int prTerminal) { FID_Terminal = prTerminal; }
  void SetReferencia(int prReferencia) { FReferencia = prReferencia; }

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;
  std::string GetSQLInconsistencias_HugeFile() override;

  bool FGerouChaves = true;

private:
  // Whether an imported machine (order prOrdem, number prNr) that stands for a stored one updates
  // it: the answer kept for the run, else the plan's option, else the user's.
  bool AtualizaMaquinaExistente(int prOrdem, int prNr);

  TOKA_BASE_TCADMAQMRCMGR* FDAOMaqMRCExistentes = nullptr;
  // The machines (company, order) whose question the run answered: the review's check of the
  // session does not ask again of one answered while it was held in memory.
  std::set<std::pair<int, int>> FRespondidas;
  Variant FLastCodEmp;
  std::string FLastWhere;
  bool FCarregado = false;
  int FID_Terminal = 0;
  int FReferencia = 0;
};

}  // namespace escrita
