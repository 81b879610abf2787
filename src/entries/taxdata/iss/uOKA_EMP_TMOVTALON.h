#pragma once
// Invoice booklets of a company (service invoices OKA_EMP_TMOVTALONSER, exit documents
// OKA_EMP_TMOVTALONSAI): the booklet covering a document number and the checks of a document
// against the booklet's validity date and minimum-invoices limit.

#include <cstdint>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TMOVTALONPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVTALONPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODGRA)
  KVT_COLUNA_VARIANT(NUMDOCINI)
  KVT_COLUNA_VARIANT(NUMDOCFIM)
  KVT_COLUNA_STRING(ESPECIE)
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(NUMDOCGRA)
  KVT_COLUNA_STRING(AUTORIZ)
  KVT_COLUNA_DATA(DTAUTORIZ)
  KVT_COLUNA_DATA(DTVAL)
  KVT_COLUNA_INTEGER(MINNFS)
};

class TOKA_EMP_TMOVTALONPADRAOMGR : public TOKA_EMP_TMOVTALONPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVTALONPADRAOMGR, TOKA_EMP_TMOVTALONPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTALONPADRAO)
  // The booklet listing restricted by a condition the program built (empty: every booklet).
  virtual void GetConsulta(const TTextoSQL& /*prWhere*/) {}

  static std::string GetMensagemDataAutorizacao();
  static std::string GetMensagemDataValidade();
  static std::string GetMensagemMinNFs();

protected:
  // The covering booklets' columns prColunas, under the condition of the document (prCobertura).
  void AbreCobertura(TTextoSQL::TTrecho prColunas, const TTextoSQL& prCobertura);
  // The checks over the covering booklets already written as a condition.
  bool ValidaDataValidade(const TTextoSQL& prCobertura, TDateTime prDtVal);
  bool ValidaMINNFS(const TTextoSQL& prCobertura, int64_t prNumDocFim);
};

class TOKA_EMP_TMOVTALONSER : public TOKA_EMP_TMOVTALONPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVTALONSER, TOKA_EMP_TMOVTALONPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTALONPADRAOMGR)
};

class TOKA_EMP_TMOVTALONSERMGR : public TOKA_EMP_TMOVTALONSER {
  KVT_CLASS(TOKA_EMP_TMOVTALONSERMGR, TOKA_EMP_TMOVTALONSER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTALONSER)
  static TOKA_EMP_TMOVTALONSERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void GetConsulta(const TTextoSQL& prWhere) override;

  // The final number is a text of digits (up to 15); anything else raises Exception.
  // Positions on the last covering booklet; false when none covers the number.
  bool GetTalonario(int prEmpresa, const std::string& prNumDocFim, const std::string& prEspecie,
                    const std::string& prSerie);
  bool GetValidaDataValidade(int prEmpresa, const std::string& prNumDocFim, const std::string& prEspecie,
                             const std::string& prSerie, TDateTime prDtVal);
  bool GetValidaMINNFS(int prEmpresa, const std::string& prNumDocFim, const std::string& prEspecie,
                       const std::string& prSerie);

private:
  static TTextoSQL Cobertura(int prEmpresa, int64_t prNumDocFim, const std::string& prEspecie,
                             const std::string& prSerie);
};

class TOKA_EMP_TMOVTALONSAI : public TOKA_EMP_TMOVTALONPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVTALONSAI, TOKA_EMP_TMOVTALONPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTALONPADRAOMGR)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_INTEGER(CODTIPODISP)
};

class TOKA_EMP_TMOVTALONSAIMGR : public TOKA_EMP_TMOVTALONSAI {
  KVT_CLASS(TOKA_EMP_TMOVTALONSAIMGR, TOKA_EMP_TMOVTALONSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTALONSAI)
  static TOKA_EMP_TMOVTALONSAIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void GetConsulta(const TTextoSQL& prWhere) override;

  bool GetTalonario(int prEmpresa, int prModelo, int prNumDocFim, const std::string& prEspecie,
                    const std::string& prSerie);
  bool GetValidaDataValidade(int prEmpresa, int prModelo, int prNumDocFim, const std::string& prEspecie,
                             const std::string& prSerie, TDateTime prDtVal);
  bool GetValidaMINNFS(int prEmpresa, int prModelo, int prNumDocFim, const std::string& prEspecie,
                       const std::string& prSerie);

private:
  static TTextoSQL Cobertura(int prEmpresa, int prModelo, int prNumDocFim, const std::string& prEspecie,
                             const std::string& prSerie);
};

}  // namespace escrita
