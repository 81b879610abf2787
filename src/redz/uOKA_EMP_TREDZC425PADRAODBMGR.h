#pragma once
// The manager shared by the three item-total tables of a reading: the screen bindings, the shared
// lookups the record writers search, the company's C490 flag and the ICMS adjustment of an import
// session; and the parts of the review common to the three (clean-up, messages).

#include <string>
#include <vector>

#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZC425DB.h"

namespace escrita {

class TNaturezaOperacaoMGR;
class TOKA_BASE_TTAB_NATRECMGR;

class TOKA_EMP_TREDZC425PADRAOMGR : public TOKA_EMP_TREDZC425 {
  KVT_CLASS(TOKA_EMP_TREDZC425PADRAOMGR, TOKA_EMP_TREDZC425)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZC425)
  ~TOKA_EMP_TREDZC425PADRAOMGR() override;

  bool Inicializa() override;

  // Host screen of the table (the shared manager opens none).
  virtual void Show(TComponent* prSender);
  // Takes the shared lookups of the consultation list (prWhere is not used); without a list they
  // stay nil.
  virtual void SetDAOExistentes(const Variant& prCODEMP, const std::string& prWhere);
  virtual void setEditORDEMTOT(TCustomEdit* prEdit) { FEditORDEMTOT = prEdit; }
  TCustomEdit* getEditORDEMTOT() const { return FEditORDEMTOT; }
  void SetEditValor(TCustomEdit* prEdit) { FEditValor = prEdit; }
  TCustomEdit* GetEditValor() const { return FEditValor; }

  bool GetAlterouC425() const { return FAlterouC425; }
  void SetAlterouC425(bool prAlterou) { FAlterouC425 = prAlterou; }
  bool GetGeraC490() const { return FGeraC490; }
  void SetGeraC490(bool prGera) { FGeraC490 = prGera; }

  // Shared lookups (belong to the consultation list; never freed here). The product and the PIS and
  // COFINS CST registries are handed by the importers that hold them.
  TDAOFactory* GetDAOCadProdutos() const { return FDAOCadProdutos; }
  void SetDAOCadProdutos(TDAOFactory* prDAO) { FDAOCadProdutos = prDAO; }
  TDAOFactory* GetDAOTTABCSTPISExistentes() const { return FDAOTTABCSTPISExistentes; }
  void SetDAOTTABCSTPISExistentes(TDAOFactory* prDAO) { FDAOTTABCSTPISExistentes = prDAO; }
  TDAOFactory* GetDAOTTABCSTCOFExistentes() const { return FDAOTTABCSTCOFExistentes; }
  void SetDAOTTABCSTCOFExistentes(TDAOFactory* prDAO) { FDAOTTABCSTCOFExistentes = prDAO; }
  TOKA_BASE_TTAB_NATRECMGR* GetDAONatRecExistentes() const { return FDAONatRecExistentes; }
  TNaturezaOperacaoMGR* GetDAOCFOPExistentes() const { return FDAOCFOPExistentes; }
  void SetDAOCFOPExistentes(TNaturezaOperacaoMGR* prDAO) { FDAOCFOPExistentes = prDAO; }

  // Shares the ICMS of each staged ICMS-rate total of the session over its items, through the
  // application server (the session number is all that is sent). Nothing is sent when the company
  // generates its C490 rows from the item totals, or when the current row carries a municipality
  // (a D370 row). Answers whether it was sent.
  bool AjustaDiferencaValores();

  // The session's staged rows of readings without any inconsistency row are removed.
  std::string GetDeleteHugeFileForTpIntegracao() override;

protected:
  // The shared check of a staged row's product: 0 when the product is not given, 6 when the
  // import marked it missing or inconsistent.
  bool ProdutoMarcadoInconsistente();
  // Inconsistency listing over OKA_INCON_TREDZ for the rows whose order columns are exactly
  // prPreenchidas (the others of the family Null).
  std::string SQLInconsistenciasFamilia(const std::string& prColunas, const std::string& prDescricao,
                                        const std::string& prJuncao, const std::vector<std::string>& prPreenchidas,
                                        const std::vector<std::string>& prNulas);

private:
  bool FAlterouC425 = false;
  bool FGeraC490 = false;
  TCustomEdit* FEditORDEMTOT = nullptr;
  TCustomEdit* FEditValor = nullptr;
  TDAOFactory* FDAOCadProdutos = nullptr;
  TDAOFactory* FDAOTTABCSTPISExistentes = nullptr;
  TDAOFactory* FDAOTTABCSTCOFExistentes = nullptr;
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRecExistentes = nullptr;
  TNaturezaOperacaoMGR* FDAOCFOPExistentes = nullptr;
};

// The clean-up statement of the tables that hang on a reading: the session's staged rows of readings
// without any row in OKA_INCON_TREDZ.
std::string DeleteSessaoFilhosRedZ(const std::string& prTabela, int prSessao);

// Sum of a column over every row of a table object, which is left on its first row; a name that is
// not a column raises.
Currency SomaColunaRedZ(TDAOFactory& prDAO, const std::string& prCampo);

// A number of a check message, between single quotes ('12').
std::string NumeroMensagemRedZ(int prNumero);

}  // namespace escrita
