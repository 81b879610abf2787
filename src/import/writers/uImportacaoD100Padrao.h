#pragma once
// Writer of the D100 complement of an imported transport document (OKA_EMP_TD100ENT /
// OKA_EMP_TD100SAI, one row per entry): per document InicializaVariaveis, SetCodEmpLay, SetChaveLay,
// SetDataEmi, the setters of what the source has, then SetRegistro of the side, right after the
// header writer wrote or found the entry's header. PIS and COFINS values and bases are added onto
// the entry's row; a rate is never summed: a row that already has a rate above 0 keeps it, else it
// takes the one given. The D101 values replace the row's; codes are looked up in the registries the
// D100 manager keeps (accounts, CSTs, natures) and in the header manager's cities. Nothing is
// written for an entry stored before the import, nor when the document gives nothing that counts.
//
// TCidadesImportacao is the city look-up the transport writers share (D100, D120, D130, D160).
//
// Ownership: every manager handed by a Set... call is borrowed. The registries looked up are read
// once per writer into query managers of its own (TRegistroLeitura), never per document.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TEmpresasMGR;
class TLancamentoPadraoMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TD100PADRAOMGR;

// The cities registry of a header manager (TCIDADE joined with TUF): a city by its IBGE code, by
// its own code, or by name and state (trimmed, without regard to case). Each answers the city's
// code and name, or a code of -1 when there is no registry or no such city.
class TCidadesImportacao {
public:
  struct TCidade {
    int Codigo = -1;
    std::string Nome;
  };
  static TCidade PorIBGE(TLancamentoPadraoMGR* prCabecalho, int prIBGE);
  static TCidade PorCodigo(TLancamentoPadraoMGR* prCabecalho, int prCodigo);
  static TCidade PorNome(TLancamentoPadraoMGR* prCabecalho, const std::string& prNome, const std::string& prUF);
};

// A rate of a register row is never summed: a row that holds one above 0 keeps it, else a given
// rate is taken.
void GravaAliquotaImportacao(TDAOFactory& prDAO, const char* prCampo, Currency prValor);
// A text counts when, trimmed, it is neither the marker "#" nor blank.
bool TextoDadoImportacao(const std::string& prValor);
// A column only the import dataset has (a review column) is written when the dataset has it.
void GravaColunaRevisao(TDAOFactory& prDAO, const char* prCampo, const Variant& prValor);
// A state registration neither "#" nor empty, else "ISENTO"; only where the dataset has the column.
void GravaIEImportacao(TDAOFactory& prDAO, const char* prCampo, const std::string& prIE);
// An amount added onto the column; with prComSinal whatever its sign (only the marker is left out).
void SomaComSinalImportacao(TDAOFactory& prDAO, const char* prCampo, Currency prValor, bool prComSinal);

// A registry read once, on the first look-up, through the connection of the manager it serves:
// the fixed query of the program, then searched in memory.
class TRegistroLeitura {
public:
  explicit TRegistroLeitura(std::string prSQL) : FSQL(std::move(prSQL)) {}
  ~TRegistroLeitura();
  TRegistroLeitura(const TRegistroLeitura&) = delete;
  TRegistroLeitura& operator=(const TRegistroLeitura&) = delete;
  // The registry positioned on the row whose ";"-separated columns equal the values (texts
  // trimmed, without regard to case), or nullptr.
  TDAOFactory* Busca(TDAOFactory& prServido, const std::string& prCampos, const std::vector<Variant>& prValores);

private:
  std::string FSQL;
  TDAOFactory* FDados = nullptr;  // owned
};

class TImportacaoD100Padrao : public TObject {
public:
  explicit TImportacaoD100Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoD100Padrao() override;
  TImportacaoD100Padrao(const TImportacaoD100Padrao&) = delete;
  TImportacaoD100Padrao& operator=(const TImportacaoD100Padrao&) = delete;

  // Positions the D100 manager on the row of the writer's company and key and edits it, else
  // appends a row; answers whether it was found.
  virtual bool ExisteRegistro();
  virtual void InicializaVariaveis();
  // The base write: key, session, codes, amounts, D101 values, freight nature, cities; the row is
  // left in edit or insert state.
  virtual void SetRegistro();
  // The three D101 values onto the row of the writer's company and key, which is then posted; no
  // D100 manager or no such row: nothing.
  void SetRegistroD101();
  bool GravaRegistro() const;
  // The module's freight-indicator code of an indicator as the document codes it (0 to 3), by the
  // writer's issue date (the layout of 01/07/2012 on, or with no date).
  int AplicaNovaOrdem(int prIndFrete) const;

  void SetDAOD100(TOKA_EMP_TD100PADRAOMGR* prDAO) { FDAOD100 = prDAO; }
  TOKA_EMP_TD100PADRAOMGR* GetDAOD100() const { return FDAOD100; }
  // Borrowed; the writer's plan manager is handed the header's query list.
  void SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO);
  TLancamentoPadraoMGR* GetDAOLancPadrao() const { return FDAOLancPadrao; }
  void SetDAOInfCompl(TOKA_BASE_TCADINFCOMMGR* prDAO) { FDAOInfCompl = prDAO; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  void SetDAOEmpresaSQL(TEmpresasMGR* prDAO) { FDAOEmpresaSQL = prDAO; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetCodCtaSpedLay(const std::string& v) { FCodCtaSpedLay = v; }
  void SetOrdemInfComLay(const std::string& v) { FOrdemInfComLay = v; }
  void SetAltOrdemInfComLay(int v) { FAltOrdemInfComLay = v; }
  void SetChaveCTeLay(const std::string& v) { FChaveCTeLay = v; }
  void SetTipoCTeLay(int v) { FTipoCTeLay = v; }
  void SetChaveCTeRefLay(const std::string& v) { FChaveCTeRefLay = v; }
  void SetIndFreteLay(int v) { FIndFreteLay = v; }
  // Not reset by InicializaVariaveis: the last date set stays until another is set.
  void SetDataEmi(TDateTime v) { FDataEmi = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetCSTPISLay(const std::string& v) { FCSTPISLay = v; }
  void SetVlr_BC_PISLay(Currency v) { FVlrBCPISLay = v; }
  void SetAliq_PISLay(Currency v) { FAliqPISLay = v; }
  void SetCSTCofLay(const std::string& v) { FCSTCofLay = v; }
  void SetVlr_BC_CofLay(Currency v) { FVlrBCCofLay = v; }
  void SetAliq_CofLay(Currency v) { FAliqCofLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofinsLay = v; }
  void SetVLR_FCP_UF_DESTLay(double v) { FVlrFCPUFDestLay = v; }
  void SetVLRICMS_UF_DESTLay(double v) { FVlrICMSUFDestLay = v; }
  void SetVLRICMS_UF_REMLay(double v) { FVlrICMSUFRemLay = v; }
  void SetCodNatFreteLay(const std::string& v) { FCodNatFreteLay = v; }
  void SetCIDORIGEMIBGELay(int v) { FCidOrigemIBGELay = v; }
  void SetCIDORIGEMNOMELay(const std::string& v) { FCidOrigemNomeLay = v; }
  void SetCIDORIGEMSIGLAUFLay(const std::string& v) { FCidOrigemUFLay = v; }
  void SetCIDDESTIBGELay(int v) { FCidDestIBGELay = v; }
  void SetCIDDESTNOMELay(const std::string& v) { FCidDestNomeLay = v; }
  void SetCIDDESTSIGLAUFLay(const std::string& v) { FCidDestUFLay = v; }

protected:
  void GravaD101();
  // The nature of the freight (incoming entries only): the row's registered nature, else the one
  // by export code, else 1.
  void GravaNaturezaFrete();
  void GravaCidades();
  // The side's write: nothing for an entry stored before or a document with nothing that counts,
  // else the base write, the side's value (prLado) and the post.
  template <class F>
  void GravaDocumento(F prLado);

  TOKA_EMP_TD100PADRAOMGR* FDAOD100 = nullptr;
  TLancamentoPadraoMGR* FDAOLancPadrao = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOInfCompl = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  std::unique_ptr<TRegistroLeitura> FContas, FCSTPIS, FCSTCof, FNatFrete, FNatBC, FNatRec;

  int FCodEmpLay = -1, FChaveLay = -1, FTipoCTeLay = -1, FIndFreteLay = -1, FAltOrdemInfComLay = -1;
  int FCidOrigemIBGELay = -1, FCidDestIBGELay = -1;
  std::string FCodCtaSpedLay, FOrdemInfComLay, FChaveCTeLay, FChaveCTeRefLay, FCSTPISLay, FCSTCofLay,
      FCodNatFreteLay, FCidOrigemNomeLay, FCidOrigemUFLay, FCidDestNomeLay, FCidDestUFLay;
  TDateTime FDataEmi;
  Currency FVlrPISLay, FVlrBCPISLay, FAliqPISLay, FVlrCofinsLay, FVlrBCCofLay, FAliqCofLay;
  double FVlrFCPUFDestLay = -1, FVlrICMSUFDestLay = -1, FVlrICMSUFRemLay = -1;
};

// Incoming entries (the OKA_EMP_TD100ENT manager): adds the nature of the freight and of the
// credit base.
class TImportacaoD100Ent : public TImportacaoD100Padrao {
public:
  explicit TImportacaoD100Ent(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  // Export code, stored left-padded with "0" to two characters.
  void SetCodNatBCLay(const std::string& v);

private:
  std::string FCodNatBCLay;
};

// Outgoing entries (the OKA_EMP_TD100SAI manager, also in bulk mode): adds the nature of revenue.
class TImportacaoD100Sai : public TImportacaoD100Padrao {
public:
  explicit TImportacaoD100Sai(TComponent* prOwner = nullptr);
  void InicializaVariaveis() override;
  void SetRegistro() override;
  void SetCodNatRecLay(int v) { FCodNatRecLay = v; }

private:
  int FCodNatRecLay = -1;
};

}  // namespace escrita
