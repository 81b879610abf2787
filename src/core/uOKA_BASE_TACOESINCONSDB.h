#pragma once
// Table class of the plan of inconsistency actions (OKA_BASE_TACOESINCONS, one row per plan): the
// module's import options, read from the plan row of a company. Yes/no options read no and integer
// options 0 when empty, also when no row is held (a company without a plan).

#include <string>

#include "core/PlanoAcoesInconsistencia.h"

namespace escrita {

// One column: getter reading the current row and keeping the value in F<name>, setter writing it.
#define ACOES_INCONS_COLUNA(Col, Tipo, TipoParam, Leitura, Escrita, Inicial) \
public:                                                                      \
  Tipo Get##Col() {                                                          \
    F##Col = FieldByName("BD" #Col).Leitura();                               \
    return F##Col;                                                           \
  }                                                                          \
  void Set##Col(TipoParam prValor) {                                         \
    F##Col = prValor;                                                        \
    FieldByName("BD" #Col).Escrita(prValor);                                 \
  }                                                                          \
                                                                             \
private:                                                                     \
  Tipo F##Col = Inicial;

#define ACOES_INCONS_BOOLEAN(Col) ACOES_INCONS_COLUNA(Col, bool, bool, AsBoolean, SetAsBoolean, false)
#define ACOES_INCONS_INTEGER(Col) ACOES_INCONS_COLUNA(Col, int, int, AsInteger, SetAsInteger, 0)
#define ACOES_INCONS_STRING(Col) \
  ACOES_INCONS_COLUNA(Col, std::string, const std::string&, AsString, SetAsString, std::string())

class TOKA_BASE_TACOESINCONS : public TACOESINCONSMGR {
  KVT_CLASS(TOKA_BASE_TACOESINCONS, TACOESINCONSMGR)

public:
  using TACOESINCONSMGR::TACOESINCONSMGR;

  // Always false: the module's options are read row by row through the operations below.
  bool ExisteConfiguracao() override;

  // prSim when the yes/no column prCampo of the current row is set, else prNao. Consumers pass the
  // dialog results yes and no (6, 7) so that the option stands in for the user's answer.
  int GetConfBool(const std::string& prCampo, int prSim, int prNao);
  // GetConfBool with the results yes to all and no to all (14, 13).
  int GetConfBoolToAll(const std::string& prCampo);
  // The integer column prCampo of the current row (0 when empty).
  int GetConfInt(const std::string& prCampo);

  ACOES_INCONS_STRING(DESCRICAO)
  ACOES_INCONS_BOOLEAN(ATUPART)
  ACOES_INCONS_BOOLEAN(NAOATUPART)
  ACOES_INCONS_BOOLEAN(PARTIEISE)
  ACOES_INCONS_BOOLEAN(PARTBUSCASITE)
  ACOES_INCONS_INTEGER(VINCULOPART)
  ACOES_INCONS_BOOLEAN(ATUPROD)
  ACOES_INCONS_BOOLEAN(CADPROAUTO)
  ACOES_INCONS_BOOLEAN(PRODNCMVAZIO)
  ACOES_INCONS_INTEGER(NCMPROD)
  ACOES_INCONS_BOOLEAN(EXCECAONCM)
  ACOES_INCONS_BOOLEAN(TIPOITEM)
  ACOES_INCONS_BOOLEAN(ATUUNIDMED)
  ACOES_INCONS_INTEGER(CODUNIMED)
  ACOES_INCONS_BOOLEAN(ATUFATCONV)
  ACOES_INCONS_BOOLEAN(ATUINFCOM)
  ACOES_INCONS_BOOLEAN(ATUOBS)
  ACOES_INCONS_BOOLEAN(ATUMAQREDZ)
  ACOES_INCONS_BOOLEAN(ATUTANQUE)
  ACOES_INCONS_BOOLEAN(ATUBOMBA)
  ACOES_INCONS_BOOLEAN(ATUBICO)
  ACOES_INCONS_BOOLEAN(ENTAJUCFOP)
  ACOES_INCONS_BOOLEAN(SAIAJUCFOP)
  ACOES_INCONS_BOOLEAN(SERAJUCFOP)
  ACOES_INCONS_BOOLEAN(ENTIMPICMSDIF)
  ACOES_INCONS_BOOLEAN(SAIIMPICMSDIF)
  ACOES_INCONS_BOOLEAN(ENTIMPIPIDIF)
  ACOES_INCONS_BOOLEAN(SAIIMPIPIDIF)
  ACOES_INCONS_BOOLEAN(SERIMPISSDIF)
  ACOES_INCONS_BOOLEAN(ENTIPICOMPBASE)
  ACOES_INCONS_BOOLEAN(SAIIPICOMPBASE)
  ACOES_INCONS_BOOLEAN(ENTDESCICMSDESONERADO)
  ACOES_INCONS_BOOLEAN(SAIDESCICMSDESONERADO)
  ACOES_INCONS_INTEGER(ENTCFOPNCAD)
  ACOES_INCONS_INTEGER(SAICFOPNCAD)
  ACOES_INCONS_INTEGER(ENTCFOPCANC)
  ACOES_INCONS_INTEGER(SAICFOPCANC)
  ACOES_INCONS_BOOLEAN(LANNFEEMITIDA)
  ACOES_INCONS_BOOLEAN(IMPORTARSAIDATER)
  ACOES_INCONS_BOOLEAN(IMPNFEREFER)
  ACOES_INCONS_STRING(ESPECIEMRC)
  ACOES_INCONS_STRING(SERIEMRC)
  ACOES_INCONS_INTEGER(CONDPGTOMRC)
  ACOES_INCONS_INTEGER(TIPOMAQMRC)
  ACOES_INCONS_INTEGER(CODOBSMRC)};

#undef ACOES_INCONS_STRING
#undef ACOES_INCONS_INTEGER
#undef ACOES_INCONS_BOOLEAN
#undef ACOES_INCONS_COLUNA

}  // namespace escrita
