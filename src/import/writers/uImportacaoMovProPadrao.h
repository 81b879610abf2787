#pragma once
// The product-line writer of imports: an importer fills it value by value for one product line of
// a document (InicializaVariaveis, the Set...Lay setters, SetRegistro). Every line is appended to
// the product-line manager with the values given; the item line of its nature is found or
// appended through the item writer, which gives the line its item order, and the line takes the
// next product order of its item. In CFOP-exchange mode the nature, the original item value and
// the IPI and ST values come from the exchanged line.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/framework/uImportacaoA170.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NomeFixo.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
using TColunaDAO = cds::TColunaFixa<TDAOFactory>;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TImportacaoItemLancamentoPadrao;
class TOKA_BASE_TPLANOCFOPCONFMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TEmpresasMGR;
class TCADPRO_VINCMGR;
class TCadPro_PartMGR;
class TUnidadeMedidaMGR;
class TSQLMGR;
class TTPARGERMGR;
class TOKA_BASE_TTABCSTICMSMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TTABCSTIPIMGR;
class TOKA_BASE_TTABCTAMGR;
class TOKA_BASE_TTABMODELOLANMGR;
class TOKA_BASE_TCLASSTRIBMGR;
class TOKA_BASE_TCLASSTRIB_ISMGR;
class TUtilImportacao_Padrao_Treeview;
class TImportacaoLancamentoC177;
class TImportacaoLancamentoC173;
class TImportacaoImpostoOriginal;
class TOKA_BASE_TPLANOACOESCATPadrao;
class TOKA_BASE_TPLANOACOESAJUSTEMGR;
class TParametroFiltroTrocaCAT;
class TParametroFiltroTrocaCFOP;
class TParametroFiltroTroca;
class TImportacaoDifAliqPadrao;
class TImportacaoDifAliqPR;
class TOKA_EMP_TC100MGR;
class TOKA_EMP_TD100PADRAOMGR;
class TUfMGR;
class TImportacaoItemLancamentoEntSai;
class TLancamentoPadraoMGR;

// Item order and product order of a product line (the element of the product-order list).
struct TOrdemProd {
  int Ordem = -1;
  int OrdemPro = -1;
};

// Amounts of the line written when given (above -1.0000): setter, column.
#define MOVPRO_VALORES(X)                                                                                  \
  X(SetVlrDescLay, "BDVLRDESC") X(SetVlrDespAcessoriaLay, "BDVLRDESPACESSORIA")                            \
  X(SetRedBCICMSLay, "BDREDBCICMS") X(SetBCSTLay, "BDBCST") X(SetBCPISLay, "BDBCPIS")                      \
  X(SetAliqPISLay, "BDALIQPIS") X(SetVlrPISLay, "BDVLRPIS") X(SetBCCofinsLay, "BDBCCOFINS")                \
  X(SetAliqCofinsLay, "BDALIQCOFINS") X(SetVlrCofinsLay, "BDVLRCOFINS") X(SetBCISSQNLay, "BDBCISSQN")      \
  X(SetAliqISSQNLay, "BDALIQISSQN") X(SetVlrISSQNLay, "BDVLRISSQN") X(SetAliqSTLay, "BDALIQST")            \
  X(SetVlrICMSLay, "BDVLRICMS") X(SetFCPRETIDOLay, "BDFCPRETIDO") X(SetBCFCPRETIDOLay, "BDBCFCPRETIDO")    \
  X(SetALIQFCPRETIDOLay, "BDALIQFCPRETIDO") X(SetVlrFreteLay, "BDVLRFRETE")                                \
  X(SetVlrSeguroLay, "BDVLRSEGURO") X(SetVLRABATNTLay, "BDVLRABATNT")                                      \
  X(SetVlrICMSSTDesoneradoLay, "BDVLRICMSSTDESON") X(SetBCICMSEFETLay, "BDBCICMSEFET")                     \
  X(SetALIQICMSEFETLay, "BDALIQICMSEFET") X(SetVLRICMSEFETLay, "BDVLRICMSEFET")                            \
  X(SetBCICMSSTRETLay, "BDBCICMSSTRET") X(SetALIQIMCSSTRETLay, "BDALIQIMCSSTRET")                          \
  X(SetVLRICMSSTRETLay, "BDVLRICMSSTRET") X(SetBCFCPSTRETLay, "BDBCFCPSTRET")                              \
  X(SetALIQFCPSTRETLay, "BDALIQFCPSTRET") X(SetVLRFCPSTRETLay, "BDVLRFCPSTRET")                            \
  X(SetBCSTSUBSTITUIDOLay, "BDBCSTSUBSTITUIDO") X(SetALIQSTSUBSTITUIDOLay, "BDALIQSTSUBSTITUIDO")          \
  X(SetVLRSTSUBSTITUIDOLay, "BDVLRSTSUBSTITUIDO") X(SetVLRFCPLay, "BDVLRFCP") X(SetALQFCPLAY, "BDALQFCP")  \
  X(SetBCICMSMonoLay, "BDBCICMSMONO") X(SetAliqICMSMonoLay, "BDALIQICMSMONO")                              \
  X(SetVlrICMSMonoLay, "BDVLRICMSMONO") X(SetBCICMSMonoRetLay, "BDBCICMSMONORET")                          \
  X(SetAliqICMSMonoRetLay, "BDALIQICMSMONORET") X(SetVlrICMSMonoRetLay, "BDVLRICMSMONORET")                \
  X(SetBCICMSMonoDifLay, "BDBCICMSMONODIF") X(SetAliqICMSMonoDifLay, "BDALIQICMSMONODIF")                  \
  X(SetVlrICMSMonoDifLay, "BDVLRICMSMONODIF") X(SetBCICMSMonoRetAntLay, "BDBCICMSMONORETANT")              \
  X(SetAliqICMSMonoRetAntLay, "BDALIQICMSMONORETANT") X(SetVlrICMSMonoRetAntLay, "BDVLRICMSMONORETANT")    \
  X(SetALIQCREDPRESUMIDOLay, "BDALIQCREDPRESUMIDO") X(SetVLRCREDPRESUMIDOLay, "BDVLRCREDPRESUMIDO")

// IBS, CBS and IS amounts: Set<Name> writes BD<Name> on every line (0.0000 when not given).
#define MOVPRO_IBS_CBS(X)                                                                                  \
  X(IBS_CBS_BASE) X(IBS_MUN_REDUCAO) X(IBS_MUN_ALIQ_VIGENTE) X(IBS_MUN_ALIQ_MUNICIP)                       \
  X(IBS_MUN_VALOR_MUNICIP) X(IBS_MUN_ALIQ_DIF) X(IBS_MUN_VALOR_DIF) X(IBS_MUN_VALOR_DEVOL)                 \
  X(IBS_UF_REDUCAO) X(IBS_UF_ALIQ_VIGENTE) X(IBS_UF_ALIQ_UF) X(IBS_UF_VALOR_UF) X(IBS_UF_ALIQ_DIF)         \
  X(IBS_UF_VALOR_DIF) X(IBS_UF_VALOR_DEVOL) X(IBS_CBS_REDUCAO) X(IBS_CBS_ALIQ_VIGENTE)                     \
  X(IBS_CBS_ALIQ_CBS) X(IBS_CBS_VALOR_CBS) X(IBS_CBS_ALIQ_DIF) X(IBS_CBS_VALOR_DIF)                        \
  X(IBS_CBS_VALOR_DEVOL) X(IBS_PRES_ALIQUOTA) X(IBS_PRES_VALOR) X(IBS_PRES_VLR_COND_SUP)                   \
  X(CBS_PRES_ALIQUOTA) X(CBS_PRES_VALOR) X(CBS_PRES_VLR_COND_SUP) X(IBS_MONO_BASE) X(IBS_MONO_ALIQ)        \
  X(IBS_MONO_VALOR) X(IBS_MONO_BASE_RET) X(IBS_MONO_ALIQ_RET) X(IBS_MONO_VALOR_RET)                        \
  X(IBS_MONO_BASE_RET_ANT) X(IBS_MONO_ALIQ_RET_ANT) X(IBS_MONO_VALOR_RET_ANT) X(IBS_MONO_BASE_DIFERIDO)    \
  X(IBS_MONO_ALIQ_DIFERIDO) X(IBS_MONO_VALOR_DIFERIDO) X(CBS_MONO_BASE) X(CBS_MONO_ALIQ)                   \
  X(CBS_MONO_VALOR) X(CBS_MONO_BASE_RET) X(CBS_MONO_ALIQ_RET) X(CBS_MONO_VALOR_RET)                        \
  X(CBS_MONO_BASE_RET_ANT) X(CBS_MONO_ALIQ_RET_ANT) X(CBS_MONO_VALOR_RET_ANT) X(CBS_MONO_BASE_DIFERIDO)    \
  X(CBS_MONO_ALIQ_DIFERIDO) X(CBS_MONO_VALOR_DIFERIDO) X(IS_ALIQUOTA) X(IS_BASE) X(IS_ALIQUOTA_ESPECIFICO) \
  X(IS_BASE_ESPECIFICO) X(IS_VALOR_TOTAL)

class TImportacaoMovProPadrao : public TComponent {
  KVT_CLASS(TImportacaoMovProPadrao, TComponent)

public:
  // Creates, owned by this writer (freed with it, once): the ICMS, PIS, COFINS and IPI CST tables,
  // the account registry, a company manager, a CFOP conversion plan manager, the model registry,
  // a tree-view utility, a product query, the nature query, the general parameters, the C177 writer
  // and the two class-of-taxation caches.
  explicit TImportacaoMovProPadrao(TComponent* prOwner);
  ~TImportacaoMovProPadrao() override;

  // Every value back to its unset marker, except the batch number, the CST origin, the
  // participant's state, the end reference, the Santa Catarina benefit flag, the 4 % flag, the
  // flags and the managers. Also forgets the orders of the last line and leaves CFOP-exchange mode.
  virtual void InicializaVariaveis();
  // The amounts a file's product line does not carry set to 0, as a note's XML stores them (the ST,
  // relieved ICMS and its reasons, the benefit value; the FCP retained before stays empty); the
  // values the file gives are set after it.
  void ZeraValoresNaoInformados();
  // The base write of a line: loads the company row (and, with prAplicaPlanos, its plans) when the
  // company changes, appends the line and writes the values given; the row stays in insert state
  // for the side writer, which gives it its orders (InsertRegistro) and posts it. Nothing, with a
  // warning, when the origin, an original value or the product registry is missing: then
  // GetNovaLinha() is false and no state changes.
  virtual void SetRegistro(bool prAplicaPlanos, bool prImportaItens, bool prAtuCadastroProduto);
  // Whether the last base write appended a row.
  bool GetNovaLinha() const { return FNovaLinha; }
  // No writer of product lines searches for an existing row.
  bool ExisteRegistro() const { return false; }
  // The item order (through the item writer, when the line has none) and the product order of the
  // appended line; then its original-tax row is written.
  void InsertRegistro(bool prImportaItens);
  // The original-tax record of the line: filled from the writer's values (prGravar false, when the
  // line is appended) or written with the line's orders (prGravar true).
  virtual void SetDadosImpostoOriginal(bool prGravar);
  // Takes ownership of the original-tax record (the side writers create theirs).
  void SetImportacaoImpostoOriginal(std::unique_ptr<TImportacaoImpostoOriginal> p);
  TImportacaoImpostoOriginal* GetImportacaoImpostoOriginal() const { return FImpostoOriginal.get(); }
  // Key of the file-order dictionary for the current company and entry key:
  // "company.key.nature.product.order".
  std::string GetChaveListaOrdensArq(const std::string& prOrdemArq, const std::string& prCodNatArq,
                                     const std::string& prCodProdArq) const;
  // The orders recorded for a line of a SPED file, or nullptr.
  const TOrdemProd* GetOrdemListaOrdensArq(const std::string& prOrdemArq, const std::string& prCodNatArq,
                                           const std::string& prCodProdArq) const;
  // The next product order of an item (1, 2, 3 ... in the order its lines are written).
  int GetOrdemMovPro(int prChave, int prOrdem);
  // Forgets the product orders of an item the run will not write lines to again (the item of a
  // Sintegra note written whole), so that what the run keeps does not grow with the file.
  void EsqueceOrdemMovPro(int prChave, int prOrdem) { FListaOrdemProd.erase({prChave, prOrdem}); }
  // The base writer never writes the ICMS CST: the side writers position their CST table.
  virtual bool GetSearchKeyTabCSTICMS() { return false; }

  // ---- managers -------------------------------------------------------------------------------
  // Borrowed (never freed by the writer): the managers an importer hands.
  // An action-plan manager already set receives the product-line manager's list of query objects.
  void SetDAOMovProd(TOKA_EMP_TMOVPROPADRAOMGR* p);
  void SetDAOProduto(TCADPRO_VINCMGR* p) { FDAOProduto = p; }
  void SetDAOProdPart(TCadPro_PartMGR* p) { FDAOProdPart = p; }
  void SetDAOUnidadeMedida(TUnidadeMedidaMGR* p) { FDAOUnidadeMedida = p; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* p) { FDAOAcoesTroca = p; }
  void SetDaoLancProdCFOPTrocada(TDAOFactory* p) { FDaoLancProdCFOPTrocada = p; }
  void SetDaoProdOriginalTrocada(TDAOFactory* p) { FDaoProdOriginalTrocada = p; }
  void SetImportacaoItemPadrao(TImportacaoItemLancamentoPadrao* p);
  // Borrowed; the company manager this writer created is freed here (once), a handed one never.
  void SetFDAOEmpresaSQL(TEmpresasMGR* p);
  // Borrowed; the plan manager (product query) this writer created stays its own and is freed
  // with it.
  void SetDAOAcoesTrocaCFOP(TOKA_BASE_TPLANOCFOPCONFMGR* p) { FDAOAcoesTrocaCFOP = p; }
  void SetProdutoMgr(TSQLMGR* p) { FProdutoMgr = p; }
  // Takes ownership: the writer frees the one it held (its own) and, later, this one.
  void SetImportacaoLancamentoC177(std::unique_ptr<TImportacaoLancamentoC177> p);
  void SetDAOTrocaNcmProd(std::unique_ptr<TDAOFactory> p);

  TOKA_EMP_TMOVPROPADRAOMGR* GetDAOMovProd() const { return FDAOMovProd; }
  TCADPRO_VINCMGR* GetDAOProduto() const { return FDAOProduto; }
  TOKA_BASE_TPLANOCFOPCONFMGR* GetDAOAcoesTrocaCFOP() const { return FDAOAcoesTrocaCFOP; }
  TEmpresasMGR* GetFDAOEmpresaSQL() const { return FDAOEmpresaSQL; }
  TSQLMGR* GetProdutoMgr() const { return FProdutoMgr; }
  TOKA_BASE_TTABMODELOLANMGR* GetDAOModelo() const { return FDAOModelo; }
  TImportacaoLancamentoC177* GetImportacaoLancamentoC177() const { return FImportacaoC177.get(); }
  // The batch (C173) writer the importers fill; the writer creates and frees it.
  TImportacaoLancamentoC173* GetImportacaoC173() const { return FImportacaoC173.get(); }

  // ---- results of the last write ---------------------------------------------------------------
  int GetOrdemLay() const { return FOrdemLay; }
  int GetOrdemProLay() const { return FOrdemProLay; }
  bool GetLevaICMSDesoneradoNoDesconto() const { return FLevaICMSDesoneradoNoDesconto; }
  Currency GetVLRITEMORIGINAL() const;
  static Currency VlrZ(Currency v) { return v > Currency(-1) ? v : Currency(); }

  // ---- identity, product and document ---------------------------------------------------------
  void SetOrigemProduto(TOrigemProduto v) { FOrigemProduto = v; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetOrdemProOrigLay(int v) { FOrdemProOrigLay = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArqLay = v; }
  void SetDescProdArqLay(const std::string& v) { FDescProdArqLay = v; }
  // 0 registry code, 1 link code of the registry.
  void SetAltCodProdLay(int v) { FAltCodProdLay = v; FAltCodProd = Variant(v); }
  void SetCodProdLay(int v) { FCodProdLay = v; }
  void SetCodigoEan(const std::string& v) { FCodigoEan = v; }
  void SetCodCest(const std::string& v) { FCodCest = v; }
  void SetCodEx(int v) { FCodEx = v; }
  void SetNCM(int v) { FNCM = v; }
  void SetCodNatProdArqLay(const std::string& v) { FCodNatProdArqLay = v; }
  void SetOrdemProdArqLay(const std::string& v) { FOrdemProdArqLay = v; }
  void SetCodUniMed(int v) { FCodUniMed = v; }
  void SetApeUniMed(const std::string& v) { FApeUniMed = v; }
  void SetCodNatLay(int v) { FCodNatLay = v; }
  int GetCodNatLay() const { return FCodNatLay; }
  void SetCodTerLay(int v) { FCodTerLay = v; }
  void SetCodCtaLay(int v) { FCodCtaLay = v; }
  void SetCONTACTALay(const std::string& v) { FCONTACTALay = v; }
  void SetCodFatConLay(int v) { FCodFatConLay = v; }
  void SetAltCodFatConLay(int v) { FAltCodFatConLay = v; }
  void SetMovFisicoLay(const std::string& v) { FMovFisicoLay = v; }
  // Trimmed and upper-cased.
  void SetModeloLay(const std::string& v);
  void SetEspecieLay(const std::string& v);
  void SetSerieLay(const std::string& v);
  void SetNrDocLay(const std::string& v);
  void SetDtLancamento(TDateTime v) { FDtLancamento = v; }
  void SetIDTrocaCFOPLay(const std::string& v) { FIDTrocaCFOPLay = v; }
  void SetChaveSped(const std::string& v) { FChaveSped = v; }
  void SetCNPJTerLay(const std::string& v) { FCNPJTerLay = v; }
  void SetIETerLay(const std::string& v) { FIETerLay = v; }
  void SetNomeTerLay(const std::string& v) { FNomeTerLay = v; }
  void SetUFTerLay(const std::string& v) { FUFTerLay = v; }
  const std::string& GetModeloLay() const { return FModeloLay; }
  const std::string& GetUFTerLay() const { return FUFTerLay; }

  // ---- CSTs -----------------------------------------------------------------------------------
  // Trimmed; of four characters the last three; left-padded with "0" to three. Also kept as the
  // original ICMS CST.
  void SetCSTICMSLay(const std::string& v);
  void SetCSTPISLay(const std::string& v) { FCSTPISLay = v; }
  void SetCSTCOFLay(const std::string& v) { FCSTCOFLay = v; }
  void SetCSTIPILay(int v) { FCSTIPILay = v; }
  void SetOrigemCST(const std::string& v) { FOrigemCST = v; }
  const std::string& GetCSTICMSLay() const { return FCSTICMSLay; }
  const std::string& GetCSTICMSOriginal() const { return FCSTICMSOriginal; }
  const std::string& GetOrigemCST() const { return FOrigemCST; }

  // ---- amounts --------------------------------------------------------------------------------
  void SetQtdItemLay(double v) { FQtdItemLay = v; }
  // The item, IPI and ST values also set their originals, as read.
  void SetVlrItemLay(Currency v) { FVlrItemLay = FVlrOriginalItemLay = v; }
  void SetVlrIPILay(Currency v) { FVlrIPILay = FVlrOriginalIPILay = v; }
  void SetVlrSTLay(Currency v) { FVlrSTLay = FVlrOriginalSTLay = v; }
  void SetBCICMSLay(Currency v) { FBCICMSLay = v; }
  // The ICMS base after the reduction (written instead of the base when given).
  void SetBCICMSRedLay(Currency v) { FBCICMSRedLay = v; }
  // Also into BDALIQICMSORIGINAL, where the manager has it, marker included.
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetBCIPILay(Currency v) { FBCIPILay = v; }
  void SetAliqIPILay(Currency v) { FAliqIPILay = v; }
  // Written only when the FCP value is above 0.
  void SetBCFCPLAY(Currency v) { FBCFCP = v; }
  void SetVlrCBENEFLay(double v) { FVlrCBENEF = v; }
  void SetPISCOFQTDLay(const std::string& v) { FPISCOFQTDLay = v; }
  void SetMotivoDesoneracaoSTLay(int v) { FMotivoDesoneracaoST = v; }
  void SetMOTDESONERACAOLay(int v) { FMOTDESONERACAO = v; }
  void SetCODCREDPRESLay(int v) { FCODCREDPRES = v; }
  // Tax-benefit code: its table 5.2 order (-1 none) and its code text ("#" none); both written
  // only for a code of the company's state.
  void SetCBNEF(int v) { FCBNEF = v; }
  void SetCBNEFDESC(const std::string& v) { FCBNEFDESC = v; }
  void SetCODNATREC2(int v) { FCODNATREC2 = v; }
  void SetImpostoImportacaoLay(Currency v) { FImpostoImportacao = v; }
  void SetVlrAFRMMLay(Currency v) { FVlrAFRMM = v; }
#define MOVPRO_SETTER(Setter, Coluna) \
  void Setter(Currency v) { FValor_##Setter = v; }
  MOVPRO_VALORES(MOVPRO_SETTER)
#undef MOVPRO_SETTER
#define MOVPRO_SETTER(Nome) \
  void Set##Nome(Currency v) { F##Nome = v; }
  MOVPRO_IBS_CBS(MOVPRO_SETTER)
#undef MOVPRO_SETTER
  void SetIBS_PRES_COD_CRED(const std::string& v) { FIBS_PRES_COD_CRED = v; }
  void SetCBS_PRES_COD_CRED(const std::string& v) { FCBS_PRES_COD_CRED = v; }
  void SetIBS_CBS_DESCCLASSTRIBLay(const std::string& v) { FIBS_CBS_DESCCLASSTRIB = v; }
  void SetIS_CODCCLASSTRIB(const std::string& v) { FIS_CODCCLASSTRIB = v; }
  void SetIS_UN_TRIB(const std::string& v) { FIS_UN_TRIB = v; }
  // Accepted and kept, not written.
  void SetIBS_CBS_CST(const std::string& v) { FIBS_CBS_CST = v; }
  void SetClassTribLay(const std::string& v) { FClassTrib = v; }

  // ---- values kept for other steps --------------------------------------------------------------
  void SetVlrPISSTLay(Currency v) { FVlrPISST = v; }
  void SetVlrCofSTLay(Currency v) { FVlrCofST = v; }
  void SetVlrAbatimentoC100Lay(Currency v) { FVlrAbatimentoC100 = v; }
  void SetIsCBENEFSCLay(bool v) { FIsCBENEFSC = v; }
  void SetIPIDevolLay(Currency v) { FIPIDevol = v; }
  void SetVLRCREDICMSSN(Currency v) { FVLRCREDICMSSN = v; }
  void SetAliqSN(Currency v) { FAliqSN = v; }
  void SetNrLoteLay(const std::string& v) { FNrLote = v; }
  void SetQtdLoteLay(double v) { FQtdLote = v; }
  void SetDtFabMedLay(TDateTime v) { FDtFabMed = v; }
  void SetDtValMedLay(TDateTime v) { FDtValMed = v; }
  void SetVlrMaxMedLay(Currency v) { FVlrMaxMed = v; }
  void SetDataNatRend(TDateTime v) { FDataNatRend = v; }
  void SetRefImp(int v) { FRefImp = v; }
  void SetRefFim(int v) { FRefFim = v; }
  void SetTpOp(const std::string& v) { FTpOp = v; }
  void SetcClassLay(const std::string& v) { FcClass = v; }
  void SetindDevolucao(const std::string& v) { FindDevolucao = v; }
  void SetEmissaoTerceiro(bool v) { FEmissaoTerceiro = v; }
  void SetImportaProdutoSemCST(bool v) { FImportaProdutoSemCST = v; }
  void SetAliquota4(bool v) { FAliquota4 = v; }
  const std::string& GetNrLoteLay() const { return FNrLote; }
  double GetQtdLoteLay() const { return FQtdLote; }
  TDateTime GetDtFabMedLay() const { return FDtFabMed; }
  TDateTime GetDtValMedLay() const { return FDtValMed; }
  Currency GetVlrMaxMedLay() const { return FVlrMaxMed; }
  int GetRefFim() const { return FRefFim; }
  bool GetIsCBENEFSCLay() const { return FIsCBENEFSC; }
  bool GetAliquota4() const { return FAliquota4; }
  Currency GetVlrAbatimentoC100Lay() const { return FVlrAbatimentoC100; }

  // ---- flags handed on ------------------------------------------------------------------------
  void SetSomaPISST(int v) { FSomaPISST = v; }
  void SetSomaCOFINSST(int v) { FSomaCOFINSST = v; }
  void SetTrataCST_060(bool v) { FTrataCST_060 = v; }
  void SetUmAUm(bool v) { FUmAUm = v; }
  void SetisConvenioICMS11503(bool v) { FisConvenioICMS11503 = v; }
  void SetImportouDapiValoresNF(bool v) { FImportouDapiValoresNF = v; }
  void SetImportaDapiProdutosSintegra(bool v) { FImportaDapiProdutosSintegra = v; }
  void SetLevaICMSDesoneradoNoDesconto(bool v) { FLevaICMSDesoneradoNoDesconto = v; }
  void SetProcessoTrocaCFOP(bool v) { FProcessoTrocaCFOP = v; }
  // Decides and stores the relieved-ICMS flag: an explicit choice of 1 gives true, any other from
  // 0 up false; without one, true unless the inconsistency actions have a row, whose entry (or
  // exit) column decides.
  bool SetLevaICMSDesoneradoNoDesconto(TOrigemProduto prOrigem, TDAOFactory* prAcoesInconsistencia, int prEscolha);

  // ---- company and plans ------------------------------------------------------------------------
  // The company row of the last line (SP_CONSULTAEMPRESAS_SIS), or nullptr before the first.
  TDAOFactory* GetEmpresa() const;
  TOKA_BASE_TPLANOACOESCATPadrao* GetDAOAcoesCAT() const { return FDAOAcoesCAT; }
  TOKA_BASE_TPLANOACOESAJUSTEMGR* GetDAOAcoesAjuste() const { return FDAOAcoesAjuste; }
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesTroca() const { return FDAOAcoesTroca; }
  // Plan codes the company of the last line asked for (0: none or not loaded).
  int GetCodPlaCATCarregado() const { return FCodPlaCATCarregado; }
  int GetCodPlaAjusteCarregado() const { return FCodPlaAjusteCarregado; }
  TParametroFiltroTrocaCFOP* GetParametroTrocaCFOP() const { return FParametroTrocaCFOP.get(); }
  TParametroFiltroTrocaCAT* GetParametroTrocaCAT() const { return FParametroTrocaCAT.get(); }
  int GetIndiceSped() const { return FIndiceSped; }
  // Participant type of a CNPJ or CPF by its digits: 14 legal entity (1), 11 person (2), else 0.
  static int GetTipoParticipante(const std::string& prCNPJ);
  // Fills a new CFOP conversion filter from the current line.
  virtual void AplicaAcoesCFOP();
  // The NCMs of the registry's products for the CFOP filter: the product codes go into the
  // connection-private TMP_TCADPRO_AUX and prCache (created with this writer when null) opens them
  // joined with their NCMs. Nothing without a product registry positioned on a product.
  void CarregarNCMs(TSQLMGR*& prCache);
  // The NCM cache the CFOP filter searches (handed; loaded at its first use).
  void SetCacheNCM(TSQLMGR* p) { FCacheNCM = p; }
  // A company's product as the registry holds it for the plan filters.
  struct TProdutoRegistro {
    int NCM = 0, CodTipi = 0;
  };
  // The registry's row of a company's product: asked by its key once per writer and kept; nullptr
  // (and asked again at the next line) when the registry has no such product, which the run may
  // register before a later line. A code the registry keeps in another form than the text of its
  // number is taken by its number; a code that is no number is no product of a line.
  const TProdutoRegistro* ProdutoRegistro(int prEmpresa, int prProduto);
  // Finds the SPED document, withholding and deduction managers of the header for the action plans.
  virtual void AplicaAcoes();
  // Finds the C195, C595 and C177 managers and fills a new state-plan filter from the current line.
  virtual void AplicaAcoesCATSP();
  // Fills the action-plan filter from the current line and the header's row.
  virtual void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);

  // ---- adjustments of the current line ------------------------------------------------------------
  void SetRedBCICMSCadEmp();
  void DestacaValoresST();
  bool IsSomaSTProduto();
  void SomarIPIProduto();
  bool IsSomaIPIProduto();
  void DestacaValoresIPI();
  void SetAjusteValoresICMS_SN();
  // Prepares the item writer from the line (the side writers add their values and write it).
  virtual void SetItemLancamento(bool prAplicaPlanos);
  virtual void SetDadosC100();
  // Writes the document's PIS-ST and COFINS-ST totals and rebate into the entry's C100 row, then
  // clears them.
  virtual void AtualizaValoresC100();
  Currency GetTotalPISSTC100() const { return FTotalPISST; }
  Currency GetTotalCOFINSSTC100() const { return FTotalCOFINSST; }
  // The CST of the writer's CSOSN ("" for a code that is none).
  std::string GetCorrelacaoCSOSNxCST() const;
  // Completes the registry row of a product (or of a link code) from the current line of prDAO.
  void SetRegitrosInformacoesCadastroProduto(int prCodProd, TDAOFactory* prDAO, bool prPorVinculo);
  void SetDadosCadastroProduto();
  virtual void InsereInformacoesC177PE() {}
  // The line's exempt/other, ST and IPI amounts for the item's DAPI rows (Minas Gerais); the last
  // write step of the incoming and outgoing writers.
  virtual void SetRegistroIsentasOutrasDapi() {}

  // ---- CFOP exchange of staged lines ------------------------------------------------------------
  // The original taxes of the exchanged line: copied from the lines as first imported, found by
  // company, key and product order of origin (prGravar false, when the line is appended); posted,
  // with the session in bulk mode (prGravar true). Nothing when not found.
  void SetDadosImpostoOriginalTrocada(int prOrdemProOrig, bool prGravar);
  // Moves the rows of prDAO's aggregates (and, where rows moved, of their own aggregates) from the
  // line named by prIdentificador ("company;key;item order;product order") to the new orders. The
  // moved rows carry their product order negative until ConcluiChavesAgregado, so that lines that
  // swap orders keep their own rows. Nothing for an identifier not given ("#" or empty).
  static void AtualizaChavesAgregado(TDAOFactory* prDAO, const std::string& prIdentificador, int prNovaOrdem,
                                     int prNovaOrdemPro);
  // Gives the rows moved under prDAO's aggregates their product order (after the lines of an entry).
  static void ConcluiChavesAgregado(TDAOFactory* prDAO);
  // AtualizaChavesAgregado for the product-line manager with the last line's exchange identifier
  // and orders; the last step of every write (nothing in imports, where there is no identifier).
  void TrocaChavesAgregado();

  // ---- rate differential ----------------------------------------------------------------------
  void SetDiferencialAliquotaProduto(int prRefDocumento);
  void SetDiferencialAliquotaPR();
  // The configured base of the current line of prDAO (0 without configuration).
  Currency GetValorConfig(TDAOFactory* prDAO);
  // The company's differential type (BDTIPODIF of its latest parameters up to prRef, 2 without).
  int GetDifAliqEmpresa(int prCodEmp, int prRef);
  // The method: 1 per item, 0 the Paraná method, other none (-1: the state has no row).
  int GetDifAliqEstado(const std::string& prUF, int prCodEnqFed, int prRef, int prCodEmp);
  TImportacaoDifAliqPadrao* GetImportacaoDifAliq() const { return FDifAliq.get(); }
  TImportacaoDifAliqPR* GetImportacaoDifAliqPR() const { return FDifAliqPR.get(); }
  // The C100 and D100 managers the writer attaches when the header lacks them (owned).
  void SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR> p);
  void SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> p);

protected:
  // A header the writer attached its own C100/D100 manager to is told of the writer's end.
  void Notification(TComponent* prComponent, TOperation prOperacao) override;
  // In CFOP-exchange mode: the values of the exchanged line (nature, original item value and IPI,
  // bases, rates, values, codes, product and link order).
  virtual void SetDadosProcessoTrocaCFOP();
  // The DAPI amounts of the line for either side.
  void IsentasOutrasDapi(bool prSaida);
  // Hands the original-tax record the item manager's original-tax manager when it has none.
  void LigaImpostoOriginalDoItem();
  // The registry codes of the line's CSTs: the line and its original-tax row both take them, so
  // each registry is searched once per line (BuscaCSTsDaLinha, when the line is appended).
  struct TCSTDaLinha {
    bool Achou = false;
    int Codigo = 0;
  };
  struct TCSTsDaLinha {
    TCSTDaLinha ICMS, PIS, COF, IPI;
  };
  TCSTsDaLinha FCSTsDaLinha;
  // The PIS, COFINS and IPI CST registries are the official tables, read once by this writer's own
  // managers (no other step moves or reloads them): the answer for a CST, found or not, holds for
  // the writer's life and is kept by the CST's text.
  std::map<std::string, TCSTDaLinha, std::less<>> FCSTsPIS, FCSTsCOF, FCSTsIPI;
  // The ICMS registry likewise, by the CST's text and whether a CSOSN row is asked for (the sides'
  // GetSearchKeyTabCSTICMS ask through CSTICMSLido, which leaves the registry code of the answer in
  // FCSTICMSLido).
  std::map<std::pair<std::string, bool>, TCSTDaLinha> FCSTsICMS;
  TCSTDaLinha FCSTICMSLido;
  bool CSTICMSLido(bool prCSOSN);
  void BuscaCSTsDaLinha();
  // The header manager of the line's entry (the item manager's parent), positioned on the entry.
  TLancamentoPadraoMGR* Cabecalho() const;
  // The entry item writer the line hands its item to, or nullptr.
  TImportacaoItemLancamentoEntSai* ItemEntSai() const;
  // The nature registry of the item writer, positioned on prCodNat; nullptr when it lacks it.
  TDAOFactory* Natureza(int prCodNat) const;
  // Whether the header is cancelled with the general parameter ZERANFCANCELADA on.
  bool NotaCanceladaZerada();
  // Whether the owner's owner is the CFOP segregation screen.
  bool DentroSegregacaoCFOP() const;
  // The ICMS CST of the current line, else the one given.
  std::string CSTICMSDaLinha() const;
  // Reference month (YYYYMM) of the header's issue date, 0 without.
  int RefEmissaoCabecalho() const;
  // The state adjustment plans of the line (both sides): the C195/C595 manager and the C197 flag.
  void AplicaPlanoEstadual(bool prC197, const char* prColunaC197);
  void AplicaAcoesAjuste(const char* prColunaC197, TDAOFactory* prAntecipacao, int prRef);
  TDAOFactory* AgregadoC195() const;
  // The action plans on the line, for the incoming or the outgoing side.
  void AplicaAcoesLado(bool prSaida);
  // Loads the company row when the company changes and, for it, the plans.
  void CarregaEmpresa(bool prAplicaPlanos);
  void CarregaPlanos(bool prAplicaPlanos);
  // Moeda of a column of the current line (0 when null or missing).
  Currency Linha(const TColunaDAO& prColuna) const;
  void PoeLinha(const TColunaDAO& prColuna, Currency prValor);
  // Whether the line carries the import tax and the AFRMM (the incoming writer).
  virtual bool GravaImpostosImportacao() const { return false; }

  // Borrowed.
  TOKA_EMP_TMOVPROPADRAOMGR* FDAOMovProd = nullptr;
  TCADPRO_VINCMGR* FDAOProduto = nullptr;
  TCadPro_PartMGR* FDAOProdPart = nullptr;
  TUnidadeMedidaMGR* FDAOUnidadeMedida = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TDAOFactory* FDaoLancProdCFOPTrocada = nullptr;
  TDAOFactory* FDaoProdOriginalTrocada = nullptr;
  TImportacaoItemLancamentoPadrao* FImportacaoItemPadrao = nullptr;
  TImportacaoItemLancamentoEntSai* FItemEntSai = nullptr;  // FImportacaoItemPadrao as a goods item writer
  // In use: the writer's own (component children) or handed ones.
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TPLANOCFOPCONFMGR* FDAOAcoesTrocaCFOP = nullptr;
  TSQLMGR* FProdutoMgr = nullptr;
  // Own (component children of this writer).
  TEmpresasMGR* FDAOEmpresaSQLPropria = nullptr;
  TOKA_BASE_TTABCSTICMSMGR* FDAOCSTICMS = nullptr;
  TOKA_BASE_TTABCSTPISMGR* FDAOCSTPIS = nullptr;
  TOKA_BASE_TTABCSTCOFMGR* FDAOCSTCOF = nullptr;
  TOKA_BASE_TTABCSTIPIMGR* FDAOCSTIPI = nullptr;
  TOKA_BASE_TTABCTAMGR* FDAOConta = nullptr;
  TOKA_BASE_TTABMODELOLANMGR* FDAOModelo = nullptr;
  TUtilImportacao_Padrao_Treeview* FUtilTreeview = nullptr;
  TSQLMGR* FDAONatureza = nullptr;
  TTPARGERMGR* FDAOParGer = nullptr;
  TOKA_BASE_TCLASSTRIBMGR* FDAOClassTrib = nullptr;
  TOKA_BASE_TCLASSTRIB_ISMGR* FDAOClassTribIS = nullptr;
  std::unique_ptr<TImportacaoLancamentoC177> FImportacaoC177;
  std::unique_ptr<TImportacaoLancamentoC173> FImportacaoC173;
  std::unique_ptr<TDAOFactory> FDAOTrocaNcmProd;

  bool FProcessoTrocaCFOP = false, FNovaLinha = false;
  Variant FTrocaCodProdVinc, FTrocaCodProd, FTrocaOrdVincPro;  // of the exchanged line
  int FOrdVincPro = 0, FCodEmpAnterior = 0;
  int FMetodoDifAliq = -1, FIndiceC195 = -1, FIndiceC595 = -1, FIndiceC177 = -1;
  std::map<std::pair<int, int>, TOrdemProd> FListaOrdemProd;  // (key, item order) -> orders of the last line
  std::unique_ptr<std::map<std::string, TOrdemProd>> FListaOrdensArq;  // lines of a SPED file
  std::unique_ptr<TImportacaoImpostoOriginal> FImpostoOriginal;
  // Plans of the company of the last line: each manager is loaded again when the company or its
  // plan code changes (kept per company, never a previous company's).
  TOKA_BASE_TPLANOACOESCATPadrao* FDAOAcoesCAT = nullptr;  // own (component child)
  TOKA_BASE_TPLANOACOESAJUSTEMGR* FDAOAcoesAjuste = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTrocaProprio = nullptr;
  int FCodPlaCATCarregado = 0, FCodPlaAjusteCarregado = 0, FCodPlaCFOPCarregado = 0;
  int FEmpPlanoCAT = -1, FEmpPlanoAjuste = -1, FEmpPlanoCFOP = -1;
  bool FPlanoCFOPDaEmpresa = false, FPlanosCarregados = false;
  std::unique_ptr<TParametroFiltroTrocaCFOP> FParametroTrocaCFOP;
  std::unique_ptr<TParametroFiltroTrocaCAT> FParametroTrocaCAT;
  int FIndiceSped = -1, FIndiceRet = -1, FIndiceDed = -1;
  int FChaveSpedPlano = 0;
  std::unique_ptr<TOKA_EMP_TC100MGR> FDAO_C100;
  std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> FDAO_D100;
  Currency FTotalPISST, FTotalCOFINSST;
  // Rate differential: the method and the configuration per company.
  std::map<int, int> FMetodoDifAliqEmp;
  std::map<int, std::pair<Currency, Currency>> FReducaoCadEmp;  // registered reductions, entry and exit
  // The writer's side by its class name (the entries' or the exits' writer, or neither), told at
  // its first line: a class never changes once made.
  enum TLadoPorClasse : int { lcNaoVisto, lcEntrada, lcSaida, lcNenhum };
  TLadoPorClasse FLadoPorClasse = lcNaoVisto;
  TLadoPorClasse LadoPorClasse();
  std::map<int, std::vector<std::pair<std::string, bool>>> FConfigDifAliq;
  std::unique_ptr<TImportacaoDifAliqPadrao> FDifAliq;
  std::unique_ptr<TImportacaoDifAliqPR> FDifAliqPR;
  TUfMGR* FDAOUF = nullptr;  // own, created at the first use
  std::vector<TDAOFactory*> FCabecalhosAgregados;  // headers holding the own C100/D100 manager
  TSQLMGR* FCacheNCM = nullptr;
  std::map<std::pair<int, int>, TProdutoRegistro> FProdutosRegistro;  // (company, product) found
  // Per company, read at its first product the key misses: the registry's codes written in another
  // form than the text of their number (leading zeros, blanks, a sign), by that number.
  std::map<int, std::map<long long, TProdutoRegistro>> FProdutosOutraForma;

  // Values of the line (markers in InicializaVariaveis).
  TOrigemProduto FOrigemProduto = topNenhum;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FOrdemProLay = -1, FOrdemProOrigLay = -1, FAltCodProdLay = -1,
      FCodProdLay = -1, FCodEx = -1, FNCM = -1, FCodUniMed = -1, FCodNatLay = -1, FCodTerLay = -1, FCodCtaLay = -1,
      FCodFatConLay = -1, FAltCodFatConLay = -1, FCSTIPILay = -1, FMotivoDesoneracaoST = -1, FMOTDESONERACAO = -1,
      FCODCREDPRES = 0, FCODNATREC2 = -1, FCBNEF = -1;
  Variant FAltCodProd = Variant(0);
  std::string FCodProdArqLay, FDescProdArqLay, FCodigoEan, FCodCest, FCodNatProdArqLay, FOrdemProdArqLay, FApeUniMed,
      FCONTACTALay, FMovFisicoLay, FModeloLay, FEspecieLay, FSerieLay, FNrDocLay, FIDTrocaCFOPLay, FChaveSped,
      FCNPJTerLay, FIETerLay, FNomeTerLay, FCSTICMSLay, FCSTICMSOriginal, FCSTPISLay, FCSTCOFLay, FPISCOFQTDLay,
      FCBNEFDESC = "#";
  TDateTime FDtLancamento;
  double FQtdItemLay = -1.0, FVlrCBENEF = -1.0;
  Currency FVlrItemLay, FVlrOriginalItemLay, FVlrIPILay, FVlrOriginalIPILay, FVlrSTLay, FVlrOriginalSTLay, FBCICMSLay,
      FBCICMSRedLay, FAliqICMSLay, FBCIPILay, FAliqIPILay, FBCFCP, FImpostoImportacao, FVlrAFRMM;
#define MOVPRO_CAMPO(Setter, Coluna) Currency FValor_##Setter;
  MOVPRO_VALORES(MOVPRO_CAMPO)
#undef MOVPRO_CAMPO
#define MOVPRO_CAMPO(Nome) Currency F##Nome;
  MOVPRO_IBS_CBS(MOVPRO_CAMPO)
#undef MOVPRO_CAMPO
  std::string FIBS_PRES_COD_CRED, FCBS_PRES_COD_CRED, FIBS_CBS_DESCCLASSTRIB, FIS_CODCCLASSTRIB, FIS_UN_TRIB, FIBS_CBS_CST,
      FClassTrib;
  // Kept for other steps.
  Currency FVlrPISST, FVlrCofST, FVlrAbatimentoC100, FIPIDevol, FVLRCREDICMSSN, FAliqSN, FVlrMaxMed;
  double FQtdLote = 0;
  TDateTime FDtFabMed, FDtValMed, FDataNatRend;
  int FRefImp = -1;
  std::string FTpOp, FcClass, FindDevolucao;
  bool FEmissaoTerceiro = false, FImportaProdutoSemCST = false;
  // Not reset by InicializaVariaveis.
  std::string FNrLote, FOrigemCST, FUFTerLay;
  int FRefFim = 0;
  bool FIsCBENEFSC = false, FAliquota4 = false;
  // Flags.
  int FSomaPISST = -1, FSomaCOFINSST = -1;
  bool FTrataCST_060 = false, FUmAUm = false, FisConvenioICMS11503 = false, FImportouDapiValoresNF = false,
       FImportaDapiProdutosSintegra = true, FLevaICMSDesoneradoNoDesconto = true;
};

class TOKA_BASE_TNATBCPISCOFINSMGR;
class TOKA_BASE_TCSTIPICORENTSAIMGR;
class TOKA_BASE_TCSTPISCORENTSAIMGR;
class TOKA_BASE_TCSTCOFCORENTSAIMGR;
class TOKA_BASE_TTAB_NATRECMGR;
class TImportacaoAntecipacaoPR;
class TOKA_EMP_TAJUAPUPCM220620MGR;
class TTOL_OKA_EMP_TAJUENTAPUPCM220620;
class TImportacaoAntecipacaoImposto;
class TOKA_EMP_TMOVENTANTIMPMGR;

// Incoming product lines (OKA_EMP_TMOVPROENT): participant columns, the credit-base nature, the
// supplier's exit CSTs converted into entry CSTs, the plans, the item, the rate differential.
class TImportacaoMovProEnt : public TImportacaoMovProPadrao {
  KVT_CLASS(TImportacaoMovProEnt, TImportacaoMovProPadrao)

public:
  // Also creates its original-tax record, the credit-base registry and the three correlations.
  explicit TImportacaoMovProEnt(TComponent* prOwner);
  ~TImportacaoMovProEnt() override;

  void InicializaVariaveis() override;
  // Nothing for an entry stored before the import, nor after the base write refused the line.
  void SetRegistro(bool prAplicaPlanos, bool prImportaItens, bool prAtuCadastroProduto) override;
  bool GetSearchKeyTabCSTICMS() override;
  void SetItemLancamento(bool prAplicaPlanos) override;
  void AplicaAcoesCFOP() override;
  void AplicaAcoes() override;
  void AplicaAcoesCATSP() override;
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) override;
  // IPI, PIS and COFINS exit CSTs of the supplier into entry CSTs, by the correlations.
  void CorrelacionaCSTEntradaSaida();
  bool SomenteCumulativa();
  int CodigoCSTEntradaSemCredito(bool prPIS);
  // The line of a company in the IPI (an IPI configuration) whose document gives it its ICMS situation
  // but no IPI situation nor IPI (a supplier outside the IPI writes no IPI group): booked as "49"
  // (other entries), the
  // entry situation C170 and E510 need of an IPI taxpayer; before the plans, which may change it.
  void LancaCSTIPIOutrasEntradas();
  // The line of goods under ICMS-ST bought for resale (SetCSTCompraSTLay): booked with that CST and
  // no own ICMS (base, rate and value 0), before the plans, which may change it; the supplier's
  // values stay in the line's original-tax row.
  void LancaCompraSTSemCredito();
  void SetRegistroIsentasOutrasDapi() override;
  // The end of a run (Pernambuco company exporting the incentive registers): the C177 rows held for
  // the run's lines take their product's incentive data, once no plan filled them.
  void InsereInformacoesC177PE() override;

  // Left-padded with "0" to two characters.
  // ICMS anticipation of Paraná and its neighbours: whether the line applies (the item's nature
  // found and charging anticipation, the company's anticipation on by that rule with its calculation
  // flag, an accounting value, and an ICMS rate given above 0, or 0 with an ICMS value of 0).
  bool LancarAntecipacaoPR();
  // The line's row of the Paraná anticipation writer (the item manager's rows when none was handed).
  void SetAntecipacaoPR();
  // Owned.
  TImportacaoAntecipacaoPR* GetImportacaoAntecipacaoImpostoPR() const { return FAntecipacaoPR; }

  // ---- Ordinary ICMS anticipation ----
  // The line's row of the anticipation writer, for a company charging it by the ordinary rule
  // (BDANTECIPAIMPOSTO on, BDANTECIPICMS 1) and a nature charging it; its rows go to the manager
  // handed, else to the item manager's anticipation rows.
  void SetAntecipacaoImpostoProduto();
  void SetDAOAntImposto(TOKA_EMP_TMOVENTANTIMPMGR* p) { FDAOAntImposto = p; }
  // Owned; created at the first line that needs it.
  TImportacaoAntecipacaoImposto* GetImportacaoAntecipacaoImposto() const { return FAntecipacaoImposto; }

  // ---- PIS/COFINS adjustment of returns (M220/M620) ----
  // The adjustment rows and their links to the entries (the importer's, borrowed).
  void SetDAOAjusteM220620(TOKA_EMP_TAJUAPUPCM220620MGR* p) { FDAOAjusteM220620 = p; }
  void SetDAOVinculoM220620(TTOL_OKA_EMP_TAJUENTAPUPCM220620* p) { FDAOVinculoM220620 = p; }
  // After the line is written: a line of a return of a sale the company took credit on (PIS CST 50
  // or 98 with a PIS or COFINS value) adds its values to the return's adjustment of its entry, social
  // contribution code and rates (7 for PIS 0.65, else 8), appended with its link to the entry when
  // the first. Nothing for a cancelled entry.
  void SetAjusteAutomaticoM220620(int prNumDoc, int prCodEmp, const std::string& prNomeTer, const std::string& prSerie,
                                  TDateTime prData);
  // The company's EFD Contribuições configuration (at the user's reference month) is cumulative-free
  // with credit on returns, and the nature is a return. Each query runs again only when its text
  // changes.
  bool VerificaParametroDevolucao(int prCodNat);

  void SetCodNatBCLay(const std::string& v);
  void SetTIPO2134Lay(int v) { FTIPO2134 = v; }
  void SetICMSSimplesNacionalLay(bool v) { FICMSSimplesNacional = v; }
  // Goods under ICMS-ST bought for resale by a company that is not the substitute: the ICMS
  // situation the company books ("060" with the goods' origin; empty: the supplier's, as read).
  void SetCSTCompraSTLay(const std::string& v) { FCSTCompraST = v; }
  void SetDAOOKA_BASE_TNATBCPISCOFINS(TOKA_BASE_TNATBCPISCOFINSMGR* p) { FDAONatBC = p; }
  const std::string& GetCodNatBCLay() const { return FCodNatBC; }

protected:
  bool GravaImpostosImportacao() const override { return true; }

private:
  std::string FCodNatBC = "#";
  int FTIPO2134 = 0;  // tdrcstNenhum
  bool FICMSSimplesNacional = false;
  TOKA_BASE_TNATBCPISCOFINSMGR* FDAONatBC = nullptr;
  TOKA_BASE_TCSTIPICORENTSAIMGR* FCorIPI = nullptr;
  TOKA_BASE_TCSTPISCORENTSAIMGR* FCorPIS = nullptr;
  TOKA_BASE_TCSTCOFCORENTSAIMGR* FCorCOF = nullptr;
  // By establishment and month: whether it is assessed only in the cumulative regime.
  std::map<std::pair<int, int>, bool> FIncidenciaCumulativa;
  int FCodCSTPIS70 = -1, FCodCSTCOF70 = -1;
  int FCodCSTIPI49 = -1;  // the key of "49" in the IPI situation table (0: the table lacks it)
  std::string FCSTCompraST;
  TImportacaoAntecipacaoPR* FAntecipacaoPR = nullptr;  // own (component child)
  std::map<int, bool> FCalcAntICMS;                    // company -> its BDCALCANTICMS
  TOKA_EMP_TAJUAPUPCM220620MGR* FDAOAjusteM220620 = nullptr;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620* FDAOVinculoM220620 = nullptr;
  TImportacaoAntecipacaoImposto* FAntecipacaoImposto = nullptr;  // own (component child)
  TOKA_EMP_TMOVENTANTIMPMGR* FDAOAntImposto = nullptr;
  TSQLMGR* FConfPisCofinsDev = nullptr;  // own (component child), created on first use
  TSQLMGR* FNatDevolucao = nullptr;      // own (component child), created on first use
};

// Outgoing product lines (OKA_EMP_TMOVPROSAI): the revenue nature, the participant chosen on the
// screen, the exit code, the session column.
class TImportacaoMovProSai : public TImportacaoMovProPadrao {
  KVT_CLASS(TImportacaoMovProSai, TImportacaoMovProPadrao)

public:
  explicit TImportacaoMovProSai(TComponent* prOwner);
  ~TImportacaoMovProSai() override;

  void InicializaVariaveis() override;
  // Nothing for an entry stored before the import unless its header manager checks stored
  // entries, nor after the base write refused the line.
  void SetRegistro(bool prAplicaPlanos, bool prImportaItens, bool prAtuCadastroProduto) override;
  bool GetSearchKeyTabCSTICMS() override;
  void SetItemLancamento(bool prAplicaPlanos) override;
  void AplicaAcoesCFOP() override;
  void AplicaAcoes() override;
  void AplicaAcoesCATSP() override;
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) override;

  void SetRegistroIsentasOutrasDapi() override;
  // The end of a run: the C177 rows of the exits staged in the session take their product's
  // incentive data (database procedure SP_ATUALIZAR_TMP_C177_GIAF, each row at its exit's month).
  void InsereInformacoesC177PE() override;

  void SetCodNatRecLay(int v) { FCodNatRec = v; }
  void SetCGCTerFiltroTela(const std::string& v) { FCGCTerFiltroTela = v; }
  const std::string& GetCGCTerFiltroTela() const { return FCGCTerFiltroTela; }
  void SetDAOOKA_BASE_TTAB_NATREC(TOKA_BASE_TTAB_NATRECMGR* p) { FDAONatRec = p; }

private:
  int FCodNatRec = -1;
  std::string FCGCTerFiltroTela = "#";
  TOKA_BASE_TTAB_NATRECMGR* FDAONatRec = nullptr;
};

}  // namespace escrita
