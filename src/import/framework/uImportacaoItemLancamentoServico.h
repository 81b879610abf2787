#pragma once
// The service item writer of imports: the item lines of imported service entries
// (OKA_EMP_TMOVSERITENS), one per company, key, nature and municipal activity, with their ISS,
// withheld IR, IBS/CBS, the exempt or other ISS, the action plans of lines without a service
// product, the municipal activity of the company's city found by a tolerant match of the note's
// code (uImportacaoItemLancamentoServicoAtividade.cpp), the service nature of the city by reference,
// cancelled notes zeroed, the payroll messages and the automatic cost-centre plan.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "platform/kvt/dao/NF_SERV.h"

namespace escrita {

class TAtividadeMunicipalMGR;
class TTPARGERMGR;
class TInconsistencias_KVT;
class TOKA_INT_TRETENCAOMGR;
class TImportacaoLancSimples;
class TOKA_BASE_TPLANOCFOPCONFMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TParametroFiltroTroca;
class TImportacaoA170;
class TImportacaoCadProdutos;
class TImportacaoNFSeMGR;
class TCADPRO_VINCMGR;
class TSQLMGR;

class TImportacaoItemLancamentoServico : public TImportacaoItemLancamentoPadrao {
  KVT_CLASS(TImportacaoItemLancamentoServico, TImportacaoItemLancamentoPadrao)

public:
  explicit TImportacaoItemLancamentoServico(TComponent* prOwner);

  void InicializaVariaveis() override;
  // Writes the record onto the line of its company, key, nature and activity and posts it; nothing
  // for a CT-e header (type 108) that existed before the import and is not verified again, nor for
  // a document the header manager marks as duplicated in the import.
  void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano) override;
  bool ExisteRegistro() override;
  // Once per company after its documents: the cost-centre consultation log of services.
  void SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog = std::string());

  // The internal municipal activity of the line (-1 none) and its service code (-1 none).
  void SetCODATVM(int v) { FCODATVM = v; }
  int GetCODATVM() const { return FCODATVM; }
  void SetCODSER(int v) { FCODSER = v; }
  int GetCODSER() const { return FCODSER; }
  void SetCodProdDefault(int v) { FCodProdDefault = v; }

  // The note's municipal activity code (trimmed) and CNAE; with the code set, SetRegistro finds the
  // activity of the company's city valid at the reference and sets CODATVM and CODSER from it (and
  // the code as the city writes it, when the match rewrote it, to a BDCODMUNATVM of the line).
  void SetCODMUNATVMLay(const std::string& v);
  const std::string& GetCODMUNATVMLay() const { return FCODMUNATVMLay; }
  void SetIDCNAELay(const std::string& v) { FIDCNAELay = v; }
  const std::string& GetIDCNAELay() const { return FIDCNAELay; }
  // The reference (YYYYMM) at which activity and service-nature versions are chosen (unset: the
  // header's issue month, else the workstation's reference).
  void SetREFLANATVM(int v) { FREFLANATVM = v; }
  // Match the activity by CNAE and code together; the municipal layout type of the NFS-e.
  void SetBuscarCodAtvCnae(bool v) { FBuscarCodAtvCnae = v; }
  void SetTipoISS(int v) { FTipoISS = v; }
  // The note's service nature of operation, searched among the city's natures.
  void SetCODNATOPSERLay(const std::string& v) { FCODNATOPSERLay = v; }
  // The general parameters (handed; read from the registry when none is handed).
  void SetParGer(TTPARGERMGR* v) { FParGer = v; }
  // The import's inconsistency list (handed): payroll messages and notes of companies without city.
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }
  // The activity code of the note that the company's city registers: the unified activity code,
  // the activity code, the service code, the activity-of-service code, in that order; empty when none.
  std::string GetAtvmValido(const TNF_SERV& prNF_SERV);
  // The registry of the city's activities (loaded on first use; owned).
  TAtividadeMunicipalMGR* GetDAOAtividadeMunicipal() const { return FDAOAtividadeMunicipal; }
  bool GetContabilizaYK() const { return FContabilizaYK; }
  bool GetContabilizaYKPJMEI() const { return FContabilizaYKPJMEI; }
  bool GetEnviaLancFolha() const { return FEnviaLancFolha; }
  // ISS withheld on the note (the NFS-e managers give it): the Simples Nacional row of a service
  // provided then takes the withholding bases.
  void SetVlrRetISS(Currency v) { FVlrRetISS = v; }
  // The Simples Nacional row of the current line of a service provided.
  void SetSimplesNacional();
  // The company's CFOP conversion plan on the current line (service rows of the plan, with the
  // line's activity and nature classification); nothing for a company without a plan.
  void AplicaAcoesCFOP();
  TOKA_BASE_TPLANOCFOPCONFMGR* GetDAOAcoesTrocaCFOP() const { return FDAOAcoesTrocaCFOP; }
  // The company's exchange plans for service lines (loaded per company and reference) on the
  // current line, with the entry's withholding and deduction rows; the accounting value they give
  // back becomes the record's. Run only for lines that map to no service product.
  void AplicaAcoes();
  // The values of the current line the exchange plans match: the base's, the kind of service
  // (received or provided), the PIS and COFINS withheld on the entry, the city and the activity.
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesTroca() const { return FDAOAcoesTroca; }
  // The writer's exchange-plan manager, made when first asked for (loaded by AplicaAcoes): the
  // entry writer of the same run is handed it, so that the plans are read once a run.
  TOKA_BASE_TPLANOACOESTROCAMGR* PlanoAcoes();
  ~TImportacaoItemLancamentoServico() override;

  void SetALIQIRSERLay(Currency v) { FALIQIRSERLay = v; }
  void SetBCIRSERLay(Currency v) { FBCIRSERLay = v; }
  void SetVLRIRSERLay(Currency v) { FVLRIRSERLay = v; }
  void SetVLRIRITEMSERLay(Currency v) { FVLRIRITEMSERLay = v; }
  void SetACREDEDUIRSERLay(Currency v) { FACREDEDUIRSERLay = v; }
  void SetCODRECLay(int v) { FCODRECLay = v; }
  void SetNat_Rend_IRRF(int v) { FNat_Rend_IRRF = v; }
  void SetVLRISSSERLay(Currency v) { FVLRISSSERLay = v; }
  void SetBCISSSERLay(Currency v) { FBCISSSERLay = v; }
  void SetALIQREDISSSERLay(Currency v) { FALIQREDISSSERLay = v; }
  void SetALIQREDBCISSSERLay(Currency v) { FALIQREDBCISSSERLay = v; }
  void SetISENTASISSSERLay(Currency v) { FISENTASISSSERLay = v; }
  void SetOUTRASISSSERLay(Currency v) { FOUTRASISSSERLay = v; }
  void SetACRECFINSERLay(Currency v) { FACRECFINSERLay = v; }
  void SetVLROUTRASRETLay(Currency v) { FVLROUTRASRETLay = v; }
  void SetNBSClass(int v) { FNBSClass = v; }
  void SetIBSBase(Currency v) { FIBSBase = v; }
  void SetIBSAliqMun(Currency v) { FIBSAliqMun = v; }
  void SetIBSAliqUF(Currency v) { FIBSAliqUF = v; }
  void SetIBSValor(Currency v) { FIBSValor = v; }
  void SetIBSNAOTRIB(Currency v) { FIBSNAOTRIB = v; }
  void SetCBSBase(Currency v) { FCBSBase = v; }
  void SetCBSAliq(Currency v) { FCBSAliq = v; }
  void SetCBSValor(Currency v) { FCBSValor = v; }
  void SetCBSNAOTRIB(Currency v) { FCBSNAOTRIB = v; }

  // ---- The A170 row of the line and the product that represents the service ----
  // Write the line's A170 row (True again after every reset).
  void SetImportarA170(bool v) { FImportarA170 = v; }
  bool GetImportarA170() const { return FImportarA170; }
  // The company's product registry, the participant and unit registries (handed, not owned).
  void SetDaoProduto(TCADPRO_VINCMGR* v) { FDaoProduto = v; }
  TCADPRO_VINCMGR* GetDaoProduto() const { return FDaoProduto; }
  void SetDAOTerceiro(TDAOFactory* v) { FDAOTerceiro = v; }
  void SetDAOUnidadeMedida(TDAOFactory* v) { FDAOUnidadeMedida = v; }
  // The product writer and the A170 writer of the importer (handed, not owned); without them
  // SetObjetosImportacaoA170 creates its own.
  void SetImportacaoCadProdutos(TImportacaoCadProdutos* v) { FImportacaoCadProdutos = v; }
  TImportacaoCadProdutos* GetImportacaoCadProdutos() const { return FImportacaoCadProdutos; }
  void SetImportacaoA170(TImportacaoA170* v) { FImportacaoA170 = v; }
  TImportacaoA170* GetImportacaoA170() const { return FImportacaoA170; }
  // Products are looked up one query at a time (outside this mode no product is looked up).
  void SetProdutoUmAUm(bool v) { FProdutoUmAUm = v; }
  // The NFS-e layout manager that writes the A170 rows of its lines itself (set around each call).
  void SetImportacaoNFSeISS(TImportacaoNFSeMGR* v) { FImportacaoNFSeISS = v; }
  // The A170 writer bound to the line manager's A170 rows, the product registry and the general
  // parameters, and the product writer bound to the registries; each made here once when the
  // importer handed none.
  void SetObjetosImportacaoA170();
  // Flushes the product rows when prForce or a packet is full, and the units past 2000 rows.
  void CheckWriteProduto(bool prForce);
  // The product found by the product writer on the A170 writer, when prAchouProd.
  static void SetCamposProdutosA170(TImportacaoA170* prImpA170, int prCodEmp, TCADPRO_VINCMGR* prProVinc,
                                    TImportacaoCadProdutos* prImportacaoCadProdutos, bool prProdutoUmAUm,
                                    TSQLMGR* prMgrProdutoUmAUm, bool prAchouProd);
  // The query of the product looked up for the current line.
  TSQLMGR* GetDAO_UmAUm_Existentes() const { return FMgrProdutoUmAUm; }
  bool GetAchouProduto() const { return FAchouProduto; }
  // The description of the service on the note (the A170 row's complementary description).
  void SetDescAtivLay(const std::string& v) { FDescAtivLay = v; }
  // PIS and COFINS of the service on the note, its situation codes (the tables' internal codes),
  // credit origin, revenue nature (bdNATREC: kept as the table's internal code; unknown leaves it),
  // credit base nature and the CPRB activity order.
  void SetBASEPIS_Lay(Currency v) { FBASEPIS_Lay = v; }
  void SetALIQPIS_Lay(Currency v) { FALIQPIS_Lay = v; }
  void SetVLRPIS_Lay(Currency v) { FVLRPIS_Lay = v; }
  void SetCSTPIS_Lay(int v) { FCSTPIS_Lay = v; }
  void SetBASECOFINS_Lay(Currency v) { FBASECOFINS_Lay = v; }
  void SetALIQCOFINS_Lay(Currency v) { FALIQCOFINS_Lay = v; }
  void SetVLRCOFINS_Lay(Currency v) { FVLRCOFINS_Lay = v; }
  void SetCSTCOFINS_Lay(int v) { FCSTCOFINS_Lay = v; }
  void SetIND_ORIG_CRED_Lay(int v) { FIND_ORIG_CRED_Lay = v; }
  void SetCodNatRec_Lay(int prNatRec);
  int GetCodNatRec_Lay() const { return FCodNatRec_Lay; }
  void SetNat_BC_CredLay(int v) { FNat_BC_Cred_Lay = v; }
  void SetOrdenAtvPrevLay(const std::string& v) { FOrdenAtvPrevLay = v; }

private:
  // Activity matching (uImportacaoItemLancamentoServicoAtividade.cpp).
  int CidadeEmpresa();
  std::string IBGEEmpresa();
  void CarregaAtividades();
  void ResolveAtividade();
  void TomaAtividade();
  bool BuscaCidadeCodigo(const char* prColuna, const std::string& prCodigo);
  bool GetBuscaAtividadeMunicipal(const std::string& prAtv, bool prAtvSemMasc);
  bool ExisteCODMUNATVM();
  bool GetExisteAtividadeCNAE(const std::string& prCNAE);
  bool IsMesmoCODMUNATVM();
  int ReferenciaLinha();
  // Service nature, zeroed note, payroll messages (uImportacaoItemLancamentoServico.cpp).
  bool CarregaDAONatOPSerCidade();
  void SetOrdemNatOpSer();
  bool NotaZerada();
  void RetencaoIR();
  void ZeraLinha();
  void MensagensFolha();

  // A170 row and product of the line (uImportacaoItemLancamentoServicoA170.cpp).
  void SetDadosA170();
  void SetDadosProdutos();
  bool ExisteProduto();
  bool ExisteProdutoUmAUm();
  bool AbreProduto(const std::string& prSQL);
  bool LayoutIPM() const;
  void PosicionaCabecalhoLinha();
  void LiberaObjetosA170();

  // A line written in this import: company, header key, original nature, activity.
  using TChaveLinha = std::array<int, 4>;
  TChaveLinha ChaveLinha() const;
  Currency Moeda(const char* prCampo);
  void Soma(const char* prCampo, Currency prValor);
  void Poe(const char* prCampo, Currency prValor);

  int FCODATVM = -1, FCODSER = -1, FCodProdDefault = 0;
  Currency FALIQIRSERLay = Currency(-1), FBCIRSERLay = Currency(-1), FVLRIRSERLay = Currency(-1),
           FVLRIRITEMSERLay = Currency(-1), FACREDEDUIRSERLay = Currency(-1), FVLRISSSERLay = Currency(-1),
           FBCISSSERLay = Currency(-1), FALIQREDISSSERLay = Currency(-1), FALIQREDBCISSSERLay = Currency(-1),
           FISENTASISSSERLay = Currency(-1), FOUTRASISSSERLay = Currency(-1), FACRECFINSERLay = Currency(-1),
           FVLROUTRASRETLay = Currency(-1);
  int FCODRECLay = -1, FNat_Rend_IRRF = -1, FNBSClass = -1;
  Currency FIBSBase = Currency(-1), FIBSAliqMun = Currency(-1), FIBSAliqUF = Currency(-1), FIBSValor = Currency(-1),
           FIBSNAOTRIB = Currency(-1), FCBSBase = Currency(-1), FCBSAliq = Currency(-1), FCBSValor = Currency(-1),
           FCBSNAOTRIB = Currency(-1);
  // The lines written in this import, sorted (16 bytes a line, instead of a text and a tree node:
  // a run of thousands of notes keeps one per service line).
  std::vector<TChaveLinha> FListaChave;

  std::string FCODMUNATVMLay = "#", FIDCNAELay = "#", FCODNATOPSERLay = "#";
  int FREFLANATVM = -1, FTipoISS = -1;
  bool FBuscarCodAtvCnae = false;
  bool FContabilizaYK = false, FContabilizaYKPJMEI = false, FEnviaLancFolha = false, FAutonomoRPA = false;
  std::string FAtvAjustado, FAtvReserva;  // working codes of the activity search
  bool FAchouPorCNAE = false;
  int FRefResolvida = 0;  // the reference of the current line's search
  TAtividadeMunicipalMGR* FDAOAtividadeMunicipal = nullptr;  // owned (component child)
  TDAOFactory* FOKA_BASE_TNATOPSERMGR = nullptr;             // owned (component child)
  int FCidadeNatOpSer = 0;                                   // the city of the natures loaded
  TTPARGERMGR* FParGer = nullptr;
  TTPARGERMGR* FParGerProprio = nullptr;  // owned (component child), when none is handed
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TOKA_INT_TRETENCAOMGR* wDAOConfRetencao = nullptr;
  Currency FVlrRetISS;
  std::unique_ptr<TImportacaoLancSimples> FImportacaoSN;
  TOKA_BASE_TPLANOCFOPCONFMGR* FDAOAcoesTrocaCFOP = nullptr;  // owned (component child)
  int FCodPlaCFOPCarregado = -1;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;  // owned (component child)
  TDAOFactory* RetencaoDoCabecalho();  // owned (component child), made on first use
  int FCidadeEmp = -1, FCidadeEmpDe = -1;  // the company's city, and of which company
  std::string FIBGEEmp;

  bool FImportarA170 = true, FProdutoUmAUm = false, FAchouProduto = false, FExisteVinculoProduto = false;
  bool FCriouDaoA170 = false, FCriouDaoCadProdutos = false;
  TImportacaoA170* FImportacaoA170 = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  TImportacaoNFSeMGR* FImportacaoNFSeISS = nullptr;
  TCADPRO_VINCMGR* FDaoProduto = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  TDAOFactory* FDAOUnidadeMedida = nullptr;
  TSQLMGR* FMgrProdutoUmAUm = nullptr;  // owned (component child)
  int FRCProduto = 0;
  std::string FServico, FDescAtivLay = "#", FOrdenAtvPrevLay = "#";
  Currency FBASEPIS_Lay = Currency(-1), FALIQPIS_Lay = Currency(-1), FVLRPIS_Lay = Currency(-1),
           FBASECOFINS_Lay = Currency(-1), FALIQCOFINS_Lay = Currency(-1), FVLRCOFINS_Lay = Currency(-1);
  int FCSTPIS_Lay = -1, FCSTCOFINS_Lay = -1, FIND_ORIG_CRED_Lay = -1, FCodNatRec_Lay = -1, FNat_BC_Cred_Lay = -1;
};

}  // namespace escrita
