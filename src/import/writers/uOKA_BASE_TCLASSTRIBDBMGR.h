#pragma once
// The class-of-taxation registries the product-line writers consult: of the IBS/CBS
// (OKA_BASE_TCLASSTRIB: class code as documents write it, its internal code, its IBS/CBS CST) and of
// the selective tax (OKA_BASE_TCLASSTRIB_IS: class code, internal code, IS CST). Both are read whole
// once and searched in memory by the class code.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCLASSTRIBMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCLASSTRIBMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TCLASSTRIB".
  static TOKA_BASE_TCLASSTRIBMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Opens the three columns the writers read.
  void GetConsulta();
};

class TOKA_BASE_TCLASSTRIB_ISMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCLASSTRIB_ISMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TCLASSTRIB_IS".
  static TOKA_BASE_TCLASSTRIB_ISMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The framework's initialisation; the user may not type a key for the registry.
  bool Inicializa() override;
  // No key is ever asked of the server for this registry: 0.
  int GetChaveServidor(int /*prEmpresa*/, int /*prQtd*/) { return 0; }
  // Opens the three columns the writers read.
  void GetConsulta();
  // On the opened registry, the internal code and IS CST of class prClasse onto the current row
  // of prLinha (BDIS_CODCCLASSTRIB, BDIS_CST); an empty class, or one not found, leaves them.
  // Answers whether the class was found.
  bool AplicaClasse(const std::string& prClasse, TDAOFactory& prLinha);
};

}  // namespace escrita
