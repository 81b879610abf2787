#pragma once
// The revenue codes (DARF) of withheld taxes (TCODREC), loaded whole, with the flag of codes whose
// withheld income tax is not provisioned in the accounting.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

class TCodigoReceitaMGR : public TDAOFactory {
  KVT_CLASS(TCodigoReceitaMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Dataset "tbTCODREC", read only.
  static TCodigoReceitaMGR* CreateMgr(TComponent* prOwner, bool prCad = false);

  // The revenue-code manager of a consultation list (nullptr without a list): the one of this class
  // the list holds, or a new one owned by prOwner, loaded with every code and added to the list.
  // Callers never free it.
  static TCodigoReceitaMGR* GetDAOCodigoReceita(TComponent* prOwner, TObjListaDAOConsulta* prLista);
  // Loads every code (again).
  void CarregaCodigos();
  // Whether the code is registered with BDSEMPROVIRRF "TRUE" (codes are loaded on the first call).
  bool GetSEMPROVIRRF(int prCodRec);
  // Opens the codes with key prCodRec (any when 0), of state prCodUF (any when 0) and official code
  // prCodRecOf (any when empty), by key; prTipo is the framework's and changes nothing here (-1).
  // The codes loaded before are replaced.
  void GetConsultaCodigoReceita(int prCodRec, int prCodUF, int prTipo, const std::string& prCodRecOf);

private:
  bool FCarregado = false;
};

}  // namespace escrita
