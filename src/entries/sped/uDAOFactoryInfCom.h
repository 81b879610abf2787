#pragma once
// Ladder of the complementary-information family of an entry (register C110 and the rows it refers
// to: C111 processes, C112 collection documents, C113 fiscal documents, C114 fiscal coupons, C116
// CF-e SAT coupons and the exit's collection and delivery places):
//   TDAOFactoryInfComPadrao  (company, entry key) + BDORDEMIC: the C110 row's order, or for a child
//                            row the C110 row it belongs to
//   TDAOFactoryInfCom        + BDCHAVESPED (the document's key in the file it came from, a column of
//                            the import structures only) and BDORDEMINFCOM (registry code)
//   TDAOFactoryInfComMGR     + the screen's C110-order and registry-code edits; the screen, review
//                            grid and review-tree steps shared by the register managers; the
//                            bulk-import hooks of the family

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {

class TCustomEdit;

class TDAOFactoryInfComPadrao : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TDAOFactoryInfComPadrao, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  // The setter keeps the value and writes the column; the getter reads the column and keeps it.
  void SetORDEMIC(int prValor);
  int GetORDEMIC();

  bool Inicializa() override;

protected:
  int FORDEMIC = 0;
};

class TDAOFactoryInfCom : public TDAOFactoryInfComPadrao {
  KVT_CLASS(TDAOFactoryInfCom, TDAOFactoryInfComPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComPadrao)

  void SetCHAVESPED(const std::string& prValor);
  // The document's key of an imported row; empty when the object has no such column.
  std::string GetCHAVESPED();
  void SetORDEMINFCOM(int prValor);
  int GetORDEMINFCOM();

  bool Inicializa() override;

protected:
  std::string FCHAVESPED;
  int FORDEMINFCOM = 0;
};

class TDAOFactoryInfComMGR : public TDAOFactoryInfCom {
  KVT_CLASS(TDAOFactoryInfComMGR, TDAOFactoryInfCom)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfCom)
  ~TDAOFactoryInfComMGR() override;

  // Screen edits (handed by the host screen, never freed here).
  TCustomEdit* getEditORDEMIC() const { return FEditORDEMIC; }
  void setEditORDEMIC(TCustomEdit* prEdit) { FEditORDEMIC = prEdit; }
  TCustomEdit* getEditORDEMINFCOM() const { return FEditORDEMINFCOM; }
  void setEditORDEMINFCOM(TCustomEdit* prEdit) { FEditORDEMINFCOM = prEdit; }

  bool Inicializa() override;

  // Bulk-import hooks of the family: the rows carry nothing of their own to delete before the
  // commit, and the bulk check is the framework's. Outside a bulk session the rows are written with
  // their entry (nothing to do here); in a bulk session the session's staged rows are copied to the
  // table and emptied (nothing staged is left behind).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;

  // The register's host screen (each register names its own; nothing in the base).
  virtual void Show(TComponent* prSender);

  // The review grid of the manager's rows (GetTelaGridImportacao): "Não há dados a serem
  // importados!" when it has no rows, else the grid screen with this manager as its only object.
  virtual void ShowGridImportacao(TComponent* prSender);
  // Class name of the review grid screen of the register (none in the base).
  virtual std::string GetTelaGridImportacao();

  // A value quoted as text, as the row checks' messages show it.
  static std::string Aspas(int prValor);

protected:
  // Opens the register's host screen with this manager as its only object (owned by prSender, or
  // else by this manager's owner).
  void AbreTelaRegistro(const std::string& prTela, TComponent* prSender);
  // The review tree's button on a C110 row (prDAOMaster): the manager of class prClasse aggregated
  // under the C110 manager; in a bulk session it is reloaded with the staged rows of the master
  // row; then its review grid. "Não há dados a serem importados!" when there is no such manager or
  // the master has no rows.
  static void ClickRegistro(std::string_view prClasse, TComponent* prSender, TDAOFactory* prDAOMaster);

  TCustomEdit* FEditORDEMIC = nullptr;
  TCustomEdit* FEditORDEMINFCOM = nullptr;
};

}  // namespace escrita
