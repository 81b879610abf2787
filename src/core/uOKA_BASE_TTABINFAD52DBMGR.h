#pragma once
// Manager of the E115 additional-information codes: keys from the application server, the
// consultation of the code-search screens (by state or by the company's state at a reference),
// the lookup child of the consultation list and the fills of an E115 row.

#include <string>

#include "core/uOKA_BASE_TTABINFAD52DB.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;

class TOKA_BASE_TTABINFAD52MGR : public TOKA_BASE_TTABINFAD52 {
  KVT_CLASS(TOKA_BASE_TTABINFAD52MGR, TOKA_BASE_TTABINFAD52)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABINFAD52)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TTABINFAD52".
  static TOKA_BASE_TTABINFAD52MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // The highest of prQtdeChave orders reserved by the server.
  int GetChave_Servidor(int prOrdem52, int prQtdeChave);

  // The codes with the description of their GIA field (as BDCODCAMPOGIARS) and the state taken
  // from the code: of the state of prEdit (code type tcUf) or of the state of its company
  // (tcEmpresas) at the reference of prEditRef (else the current one); every code without an
  // edit, with an edit of another type or with an edit without a code.
  void GetSelectConsulta(TEdit_Codigo_Search_KVT* prEdit, TEdit_Date_Padrao_KVT* prEditRef);

  // Lists the manager in its own consultation list when that list holds none of this class.
  void AdicionarListaDAOConsulta();
  // Prepares the lookup child, opened on the whole table.
  void SetDaoOKA_BASE_TTABINFAD52Existentes();
  TOKA_BASE_TTABINFAD52MGR* DAOOKA_BASE_TTABINFAD52Existentes() const { return FDAOOKA_BASE_TTABINFAD52Existentes; }

  // Code and description of prDAO's current E115 row: the code and description of the order
  // bdORDEM52 of the current row of prGrid (the data set the grid shows) found in prDAOExistentes,
  // else the row's own code and an empty description; written to bdCODINFAD52 and bdDESC52 where
  // prDAO has them. prItens is not used.
  static void SetDescricoesTTabCODINFAD52(TDAOFactory* prDAO, TDAOFactory* prDAOExistentes, TDAOFactory* prGrid,
                                          bool prItens);
  // Writes the benefit code and its description (BDCBNEF, BDCBNEFDESC, where prDAO has them)
  // into prDAO's current row; in bulk import mode also into the physical table's row. An empty
  // code changes nothing. prGrid is not used.
  static void SetDescricoesCBNEF(TDAOFactory* prDAO, TDAOFactory* prGrid, const std::string& prCOD_CBNEF,
                                 const std::string& prDesc_CBNEF);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TTABINFAD52MGR* FDAOOKA_BASE_TTABINFAD52Existentes = nullptr;
};

}  // namespace escrita
