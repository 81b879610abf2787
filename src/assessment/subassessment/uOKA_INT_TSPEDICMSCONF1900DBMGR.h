#pragma once
// The 1900 configuration of a company (OKA_INT_TSPEDICMSCONF1900): for each SPED ICMS parameter set
// (BDCODIGO), the sub-assessment types the company declares, whether their 1921 adjustments are
// exported consolidated, the 1900 plan that generates adjustments and the rule of the automatic
// obligation (1926) and its due date (read by SQL: BDPLANCONF1900, BDGERAR_1926_AUTO, BDCODRECEITA,
// BDCLASS_VCTO, BDVENCE_EM, BDDIA_VCTO, BDMANTER_DIA_VCTO, BDANTECIPA_DIA_UTIL).

#include <map>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_INT_TSPEDICMSCONF1900 : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1900, TDAOFactory)

 public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(ORDEMCONF1900)
  KVT_COLUNA_INTEGER(CODSUBAPU)
  KVT_COLUNA_STRING(DESCCOMP)
  // The text column "TRUE"/"FALSE" as a truth value.
  bool GetEXP1921CONSOLID();
  void SetEXP1921CONSOLID(bool prValor);
};

class TOKA_INT_TSPEDICMSCONF1900MGR : public TOKA_INT_TSPEDICMSCONF1900 {
  KVT_CLASS(TOKA_INT_TSPEDICMSCONF1900MGR, TOKA_INT_TSPEDICMSCONF1900)

 public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TSPEDICMSCONF1900)

  // "dmYKEmpresaCadastro"/"dmYKEmpresaConsulta", "tbOKA_INT_TSPEDICMSCONF1900", post mode 2 with
  // the generated order BDORDEMCONF1900.
  static TOKA_INT_TSPEDICMSCONF1900MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_INT_TSPEDICMSCONF1900MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The highest of prQtdChave new orders of the company's parameter set.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prCodigo);

  // Loads the configuration rows of the company's parameter set in force at the reference set on
  // the connection.
  void SetConfiguracoes(int prCodEmp);

  // Rebuilds the dictionary "BDCODIGO|BDCODSUBAPU" -> BDORDEMCONF1900 of the loaded rows (the first
  // row of a key wins), leaving out the key prIgnore; the current row stays where it was.
  void AtualizaExistentes(const std::string& prIgnore = std::string());
  // The order the dictionary holds for the key, -1 when none.
  int GetOrdemExistente(const std::string& prChave) const;

  // Whether the configuration would repeat a parameter set and type: by the dictionary, when
  // another loaded row has them; else by the table, as the state of prDAO tells (see the .cpp).
  bool Get1900Existente(int prCodEmp, int prCodigo, int prCodSubApu, bool prExp1921Consolid,
                        TOKA_INT_TSPEDICMSCONF1900MGR* prDAO);

  // Whether the company has at least one adjustment (1921) or obligation (1926) of the
  // sub-assessment.
  static bool ExisteRegistrosBloco1900(TComponent* prOwner, int prCodEmp, int prCodSubApu);

  // The host's configuration screen, with this manager, owned by prSender.
  void Show(TComponent* prSender);

 private:
  std::map<std::string, int> FExistentes;  // "BDCODIGO|BDCODSUBAPU" -> BDORDEMCONF1900
};

}  // namespace escrita
