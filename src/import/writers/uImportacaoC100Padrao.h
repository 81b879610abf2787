#pragma once
// Writer of the C100 complement of an imported goods document (OKA_EMP_TC100ENT / OKA_EMP_TC100SAI,
// one row per entry): per document InicializaVariaveis, SetCodEmpLay and SetChaveLay, the setters of
// what the source has, then SetRegistro of the incoming or outgoing writer, right after the header
// writer wrote or found the entry's header (the write reads the header manager's current row).
// Amounts are added onto the entry's row, the rebate and the three C101 values overwrite it; the
// freight indicator is converted to the module's code by the document's issue date, unless an action
// plan set it earlier in the run. Nothing is written for an entry stored before the import, nor when
// the document gives nothing that counts. The row is posted by the side's writer.
//
// Ownership: the managers handed by the Set... calls are borrowed (never freed here). The company
// manager the constructor creates is the writer's own and is freed once, by SetDAOEmpresaSQL when
// another one is handed, else by the destructor; a handed company manager is borrowed.

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TEmpresasMGR;
class TLancamentoPadraoMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TC100MGR;

class TImportacaoC100Padrao : public TObject {
public:
  explicit TImportacaoC100Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC100Padrao() override;
  TImportacaoC100Padrao(const TImportacaoC100Padrao&) = delete;
  TImportacaoC100Padrao& operator=(const TImportacaoC100Padrao&) = delete;

  // Positions the C100 manager on the row of the writer's company and key and edits it, else
  // appends a row; answers whether it was found.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // The base write: key, freight indicator, session, amounts; the row is left in edit or insert
  // state.
  virtual void SetRegistro();
  // The three C101 values onto the row of the writer's company and key, which is then posted; no
  // C100 manager or no such row: nothing.
  void SetRegistroC101();
  // Whether anything counts: an amount above 0, the indicator, a C101 value or the rebate given.
  bool GravaRegistro() const;
  // The module's freight-indicator code of an indicator as the document codes it (0, 1, 2, 3, 4, 9),
  // by the issue date of the header manager's current row (the 2018 layout from 01/01/2018).
  int AplicaNovaOrdem(int prIndFrete);

  void SetDAOC100(TOKA_EMP_TC100MGR* prDAO) { FDAOC100 = prDAO; }
  TOKA_EMP_TC100MGR* GetDAOC100() const { return FDAOC100; }
  // Borrowed; with a plan manager set, the plan manager is handed the header's query list.
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO);
  TLancamentoPadraoMGR* GetDAOLancPadrao() const { return FDAOLancPadrao; }
  // Borrowed.
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesTroca() const { return FDAOAcoesTroca; }
  // Borrowed; the writer's own company manager, if it still holds it, is freed.
  void SetDAOEmpresaSQL(TEmpresasMGR* prDAO);
  TEmpresasMGR* GetDAOEmpresaSQL() const { return FDAOEmpresaSQL; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetIndFreteLay(int v) { FIndFreteLay = v; }
  void SetVlrFreteLay(Currency v) { FVlrFreteLay = v; }
  void SetVlrSeguroLay(Currency v) { FVlrSeguroLay = v; }
  void SetVlrOutDespLay(Currency v) { FVlrOutDespLay = v; }
  void SetVlrTotPISLay(Currency v) { FVlrTotPISLay = v; }
  void SetVlrTotCofinsLay(Currency v) { FVlrTotCofinsLay = v; }
  void SetVlrTotPISSTLay(Currency v) { FVlrTotPISSTLay = v; }
  void SetVlrTotCofinsSTLay(Currency v) { FVlrTotCofinsSTLay = v; }
  void SetVLRABANTLay(Currency v) { FVlrAbatNTLay = v; }
  void SetVLR_FCP_UF_DESTLay(double v) { FVlrFCPUFDestLay = v; }
  void SetVLRICMS_UF_DESTLay(double v) { FVlrICMSUFDestLay = v; }
  void SetVLRICMS_UF_REMLay(double v) { FVlrICMSUFRemLay = v; }

protected:
  // Writes each given C101 value over its column of the current row.
  void GravaC101();
  // The write of a side: nothing for an entry stored before or a document with nothing that
  // counts, else the base write and the post.
  void GravaDocumento();

  TOKA_EMP_TC100MGR* FDAOC100 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  std::unique_ptr<TEmpresasMGR> FEmpresaPropria;  // created by the constructor

  int FCodEmpLay = -1, FChaveLay = -1, FIndFreteLay = -1;
  Currency FVlrFreteLay, FVlrSeguroLay, FVlrOutDespLay, FVlrTotPISLay, FVlrTotCofinsLay, FVlrTotPISSTLay,
      FVlrTotCofinsSTLay, FVlrAbatNTLay;
  double FVlrFCPUFDestLay = -1, FVlrICMSUFDestLay = -1, FVlrICMSUFRemLay = -1;
};

// The writer of incoming entries (handed the OKA_EMP_TC100ENT manager) and of outgoing ones (the
// OKA_EMP_TC100SAI manager, also in bulk mode): skip a stored entry and a document with nothing to
// write, else the base write and the post.
class TImportacaoC100Ent : public TImportacaoC100Padrao {
public:
  explicit TImportacaoC100Ent(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
};

class TImportacaoC100Sai : public TImportacaoC100Padrao {
public:
  explicit TImportacaoC100Sai(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
};

}  // namespace escrita
