#pragma once
// Declaration code tables of the state GIAs: the GIA-SP occurrence list
// (OKA_BASE_TTAB_LISTAOCO_GIASP) with its filters by occurrence type and reference, and the GIA-RJ
// occurrence codes (OKA_BASE_TCODOCORJ) with the occurrence kinds of their export codes. The GIA-RS
// fields are core/uOKA_BASE_TCAMPOGIAE115DBMGR.h.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTAB_LISTAOCO_GIASP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_LISTAOCO_GIASP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODLISOCOGIASP)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(FUNLEGAL)
  KVT_COLUNA_INTEGER(OPERACAO)
};

class TOKA_BASE_TTAB_LISTAOCO_GIASPMGR : public TOKA_BASE_TTAB_LISTAOCO_GIASP {
  KVT_CLASS(TOKA_BASE_TTAB_LISTAOCO_GIASPMGR, TOKA_BASE_TTAB_LISTAOCO_GIASP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_LISTAOCO_GIASP)
  static TOKA_BASE_TTAB_LISTAOCO_GIASPMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The rows of occurrence type prTipo in reference prReferencia (GetFiltroConsulta), every row for
  // type 0, by code.
  void GetConsulta(int prTipo = 0, int prReferencia = 0);
  // The where text of an occurrence type (1 to 5; empty for any other) in a reference: from 201005 on
  // the entry codes 201, 203, 204 and 702 to 707 are left out.
  static std::string GetFiltroConsulta(int prCodigo, int prReferencia);
  // Code, operation and description of list row prCodigo: under the type and reference of the edit's
  // masters when it has them (prComMestres), else among the entry codes 210 and 211.
  void getSQLCodigoOperacaoDescricao(int prCodigo, bool prComMestres, int prTipo, int prReferencia);
  static std::string GetSQLCodigosEnt();
  static std::string GetSQLCodigosSai();
};

class TOKA_BASE_TCODOCORJ : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCODOCORJ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODSEQOCO)
  KVT_COLUNA_STRING(CODEXPOCO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(TIPO)
  KVT_COLUNA_STRING(SUBTIPO)
  KVT_COLUNA_STRING(NROCO)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIM)
  KVT_COLUNA_STRING(LEGISLACAO)
  KVT_COLUNA_STRING(TIPODADO1)
  KVT_COLUNA_STRING(TIPODADO2)
  KVT_COLUNA_STRING(TIPODADO3)
  KVT_COLUNA_STRING(ATIVAAI)
};

class TOKA_BASE_TCODOCORJMGR : public TOKA_BASE_TCODOCORJ {
  KVT_CLASS(TOKA_BASE_TCODOCORJMGR, TOKA_BASE_TCODOCORJ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCODOCORJ)
  static TOKA_BASE_TCODOCORJMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding, structure only (no rows read).
  static TOKA_BASE_TCODOCORJMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The characters 2-3 of the export codes of an occurrence kind (1 to 7), "" for any other.
  static std::string GetParKindOcorrencia(int prTipoOcorrencia);
  // Every code, only those of the occurrence kind when it is 1 to 7.
  void GetConsulta(int prTipoOcorrencia = 0);
  // Whether the current row of prDaoFactory (with BDCODEXPOCO) suits occurrence kind prCodTipoOco.
  static bool IsCodigoOcorrenciaValido(TDAOFactory* prDaoFactory, int prCodTipoOco);
};

}  // namespace escrita
