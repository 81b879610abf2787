#pragma once
// Referenced processes of register C890 of a company (OKA_EMP_TPROCREFC890): the judicial or
// administrative process that governs the PIS/COFINS treatment of every document of a period in one
// movement kind, or of the documents linked to it one by one (OKA_BASE_TPROCREF).

#include <string>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_EMP_TPROCREFC890 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TPROCREFC890, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_GET_INTEGER(GetCODEQUIPSAT, "BDCODEQUIPSAT") KVT_SET_VARIANT(SetCODEQUIPSAT, "BDCODEQUIPSAT")
  KVT_COLUNA_INTEGER(ORDEMINDORIG)
  KVT_GET_INTEGER(GetORDEMACAO, "BDORDEMACAO") KVT_SET_VARIANT(SetORDEMACAO, "BDORDEMACAO")
  KVT_COLUNA_STRING(NUMPROC)
  KVT_GET_DATA(GetDTINIVIG, "BDDTINIVIG") KVT_SET_VARIANT(SetDTINIVIG, "BDDTINIVIG")
  KVT_GET_DATA(GetDTFINVIG, "BDDTFINVIG") KVT_SET_VARIANT(SetDTFINVIG, "BDDTFINVIG")
  KVT_COLUNA_STRING(INDSECJUDICIARIA)
  KVT_COLUNA_STRING(IDVARA)
  KVT_COLUNA_DATA(DATASENTENCA)
  KVT_GET_INTEGER(GetMODELO, "BDMODELO") KVT_SET_VARIANT(SetMODELO, "BDMODELO")
  // The period of the covered entries (0 for none); null stays null.
  int GetPERIODOLAN() { return FieldByName("BDPERIODOLAN").AsInteger(); }
  void SetPERIODOLAN(const Variant& prValor);
  // The movement kind of the covered documents (0 Entrada ... 6 Demais Documentos de Receita).
  KVT_COLUNA_INTEGER(MOVIMENTO)
  KVT_COLUNA_STRING(NOTASE)
};

class TOKA_EMP_TPROCREFC890MGR : public TOKA_EMP_TPROCREFC890 {
  KVT_CLASS(TOKA_EMP_TPROCREFC890MGR, TOKA_EMP_TPROCREFC890)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPROCREFC890)
  // Dataset "tbOKA_EMP_TPROCREFC890" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; tpTable.
  static TOKA_EMP_TPROCREFC890MGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Keys come only from GetChave_Servidor: the user never types one.
  bool Inicializa() override;
  // A new process key of company prCodEmp from the application server.
  int GetChave_Servidor(int prCodEmp);
  // The process list of company prCodEmp: origin and action by their codes and descriptions, the
  // movement kind by its name, the SAT serial number, period 0 as null, and the coverage in
  // BDCHAVELAN ("Todas as notas do período" without link rows, the linked entry's key with one,
  // "Notas Selecionadas" with more). A process whose origin is unknown is not listed.
  void GetSelectConsulta(int prCodEmp);
  // The one process (prCodEmp, prChave) for editing; with a key missing (not above 0) no row, so an
  // edit screen never opens other companies' processes.
  void GetSelect_Edit(int prCodEmp, int prChave);
};

}  // namespace escrita
