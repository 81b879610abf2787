/*
 * Builds and holds the in-memory datasets that feed the printed forms of four kinds of fiscal
 * document. Constant tables give each dataset's slot, name and fields; a holder's constructor
 * hands its table to pCriaEstruturaCds, which creates the datasets empty and stores them through
 * SetCds. The host then fills them or puts its own in a slot. The slots are shared with a small
 * watcher component: when a held dataset is freed elsewhere, the watcher clears its slot, so the
 * holder's destructor deletes just what still exists. For the NF-e, pGeraMensagensFinais has to
 * run after the datasets are filled, because it composes a text from their current records.
 */
#include "import/nfe/uDFeEstruturaBase.h"

#include <span>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// One field of a layout: name, type, size (characters of a text; 1000 for the graphic fields).
struct TCampoDFe {
  // Points to a string literal, so it stays valid for the whole run. It is the exact name later
  // passed to AsString and SetValue, so a rename here must be followed wherever the field is read
  // or written.
  const char* Nome;
  TFieldType Tipo;
  // Stays 0 for the types that are neither text nor graphic (numbers, dates, booleans, blobs).
  int Tamanho;
};

// One dataset of a holder: its position among the holder's fields, its name and its fields.
struct TLayoutDFe {
  // The slot passed to SetCds, taken from the holder's own enumeration. Since it is explicit, the
  // order of a table's rows decides the order of creation but not the slot.
  int Indice;
  // Stored without prefix; pCriaEstruturaCds puts "cds" before it, so "Emitente" gives a component
  // named "cdsEmitente".
  const char* Nome;
  // A view over one of the constant arrays below, which live as long as the program. The length
  // comes from the array itself, so a field added there needs no count changed: cNFeVeiculo yields
  // 3.
  std::span<const TCampoDFe> Campos;
};

// Told when a held dataset is freed, so that the holder forgets it.
class TVigiaDataSetsDFe : public TComponent {
  // A separate component because freeing notices go to components: the watcher receives them and
  // passes them on to the holder. One watcher serves every slot of its holder.
  KVT_CLASS(TVigiaDataSetsDFe, TComponent)

public:
  // It has no component owner, since the holder keeps it in a unique_ptr; an owner would be a
  // second party deleting the same object.
  explicit TVigiaDataSetsDFe(TDFeEstrutura& prEstrutura) : TComponent(nullptr), FEstrutura(prEstrutura) {}

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override {
    TComponent::Notification(prComponent, prOperation);
    // Notices of insertion are ignored. A removed component that sits in no slot does no harm,
    // because Esquece compares it with each slot and finds nothing.
    if (prOperation == opRemove) FEstrutura.Esquece(prComponent);
  }

private:
  // A reference without ownership. The watcher belongs to the holder it refers to, so it does not
  // outlive the object it calls.
  TDFeEstrutura& FEstrutura;
};

namespace uDFeEstruturaBase_ {

// The layouts, field by field in the order the host's reports expect. A layout shared by two
// datasets (LocalRetirada and LocalEntrega; Expedidor, Recebedor and Remetente; the BP-e and NF3e
// issuers) is written once and named by each.
constexpr TCampoDFe cNFeIdentificacao[] = {
    {"Id", ftString, 44}, {"Chave", ftString, 60}, {"cUF", ftString, 2}, {"cNF", ftString, 9},
    {"NatOp", ftString, 80}, {"IndPag", ftString, 1}, {"Mod_", ftString, 2}, {"Serie", ftString, 3},
    {"NNF", ftString, 11}, {"DEmi", ftString, 19}, {"DSaiEnt", ftString, 10}, {"TpNF", ftString, 1},
    {"CMunFG", ftString, 7}, {"TpImp", ftString, 1}, {"TpEmis", ftString, 1}, {"CDV", ftString, 1},
    {"TpAmb", ftString, 1}, {"FinNFe", ftString, 1}, {"ProcEmi", ftString, 1}, {"VerProc", ftString, 6},
    {"HoraSaida", ftString, 10}, {"MensagemFiscal", ftString, 200}, {"URL", ftString, 255},
};
// ResumoCanhoto is not copied from the document: pGeraMensagensFinais composes it and writes it
// here, so that method depends on this field's name. The logo has both a blob for the image itself
// and a text of 255 characters in Imagem.
constexpr TCampoDFe cNFeEmitente[] = {
    {"CNPJ", ftString, 18}, {"XNome", ftString, 60}, {"XFant", ftString, 60}, {"XLgr", ftString, 60},
    {"Nro", ftString, 60}, {"XCpl", ftString, 60}, {"XBairro", ftString, 60}, {"CMun", ftString, 7},
    {"XMun", ftString, 60}, {"UF", ftString, 2}, {"CEP", ftString, 9}, {"CPais", ftString, 4},
    {"XPais", ftString, 60}, {"Fone", ftString, 15}, {"IE", ftString, 14}, {"IM", ftString, 15},
    {"IEST", ftString, 15}, {"CRT", ftString, 1}, {"DADOS_ENDERECO", ftString, 255},
    {"ResumoCanhoto", ftString, 200}, {"LogoExpandido", ftString, 1}, {"LogoCarregado", ftBlob, 0},
    {"Imagem", ftString, 255},
};
// pGeraMensagensFinais reads seven of these by name (XNome, XLgr, Nro, XCpl, XBairro, XMun, UF).
// The 18 characters of CNPJCPF are exactly a punctuated CNPJ, 00.000.000/0000-00; a punctuated CPF
// needs 14.
constexpr TCampoDFe cNFeDestinatario[] = {
    {"CNPJCPF", ftString, 18}, {"XNome", ftString, 60}, {"XLgr", ftString, 60}, {"Nro", ftString, 60},
    {"XCpl", ftString, 60}, {"XBairro", ftString, 60}, {"CMun", ftString, 7}, {"XMun", ftString, 60},
    {"UF", ftString, 2}, {"CEP", ftString, 9}, {"CPais", ftString, 4}, {"XPais", ftString, 60},
    {"Fone", ftString, 15}, {"IE", ftString, 18}, {"Consumidor", ftString, 150},
};
// Amounts such as VProd and vICMS are texts of 18 characters here, while VUnCom, QTrib, vUnTrib
// and qLote are numbers. Code that fills a row must therefore format the former itself, and code
// that adds them up cannot read them as plain floats without converting.
constexpr TCampoDFe cNFeDadosProdutos[] = {
    {"CProd", ftString, 60}, {"cEAN", ftString, 60}, {"XProd", ftString, 120}, {"infAdProd", ftString, 255},
    {"NCM", ftString, 9}, {"EXTIPI", ftString, 8}, {"genero", ftString, 8}, {"CFOP", ftString, 4},
    {"VUnCom", ftFloat, 0}, {"VProd", ftString, 18}, {"cEANTrib", ftString, 60}, {"UTrib", ftString, 6},
    {"QTrib", ftFloat, 0}, {"vUnTrib", ftFloat, 0}, {"vFrete", ftString, 18}, {"vOutro", ftString, 18},
    {"vSeg", ftString, 18}, {"vDesc", ftString, 18}, {"ORIGEM", ftString, 1}, {"CST", ftString, 4},
    {"vBC", ftString, 18}, {"pICMS", ftString, 18}, {"vICMS", ftString, 18}, {"vIPI", ftString, 18},
    {"pIPI", ftString, 18}, {"VTotTrib", ftString, 18}, {"ChaveNFe", ftString, 50}, {"vISSQN", ftString, 18},
    {"vBcISSQN", ftString, 18}, {"vBcST", ftString, 18}, {"vICMSST", ftString, 18}, {"nLote", ftString, 20},
    {"qLote", ftFloat, 0}, {"dFab", ftDateTime, 0}, {"dVal", ftDateTime, 0},
    {"DescricaoProduto", ftString, 255}, {"Unidade", ftString, 6}, {"Quantidade", ftString, 18},
    {"ValorUnitario", ftString, 18}, {"Valorliquido", ftString, 18}, {"ValorAcrescimos", ftString, 18},
};
// QrCodeCarregado is the one graphic field among all the layouts, hence its size of 1000. The
// decimals of quantity and unit price are kept twice, as a count (Casas_qCom, Casas_vUnCom) and as
// a display mask (Mask_qCom, Mask_vUnCom), so a change to one should be carried to the other.
constexpr TCampoDFe cNFeParametros[] = {
    {"poscanhoto", ftString, 1}, {"Mensagem0", ftString, 60}, {"Sistema", ftString, 150},
    {"Usuario", ftString, 60}, {"Fax", ftString, 60}, {"Site", ftString, 60}, {"Email", ftString, 60},
    {"Desconto", ftString, 60}, {"TotalLiquido", ftString, 60}, {"ChaveAcesso_Descricao", ftString, 90},
    {"Contingencia_ID", ftString, 36}, {"Contingencia_Descricao", ftString, 60},
    {"Contingencia_Valor", ftString, 60}, {"LinhasPorPagina", ftInteger, 0}, {"DESCR_CST", ftString, 30},
    {"ConsultaAutenticidade", ftString, 255}, {"sDisplayFormat", ftString, 25}, {"iFormato", ftInteger, 0},
    {"Casas_qCom", ftInteger, 0}, {"Casas_vUnCom", ftInteger, 0}, {"Mask_qCom", ftString, 30},
    {"Mask_vUnCom", ftString, 30}, {"QrCodeCarregado", ftGraphic, 1000},
    {"DescricaoViaEstabelec", ftString, 30}, {"ExpandirDadosAdicionaisAuto", ftString, 1},
    {"ImprimeDescAcrescItem", ftInteger, 0},
};
// ChaveNFe has the same 50 characters here as in the products and payments, so a value copied
// among the three keeps its length. A key of 44 plain digits fits; the dashed form of
// fFormataChaveDeAcesso takes 54.
constexpr TCampoDFe cNFeDuplicatas[] = {
    {"NDup", ftString, 60}, {"DVenc", ftString, 10}, {"VDup", ftFloat, 0}, {"ChaveNFe", ftString, 50},
};
// Unlike the product rows, the totals are numbers, which lets pGeraMensagensFinais read VNF with
// AsFloat and format it itself. VTribFonte is the single text among them.
constexpr TCampoDFe cNFeCalculoImposto[] = {
    {"VBC", ftFloat, 0}, {"VICMS", ftFloat, 0}, {"VBCST", ftFloat, 0}, {"VST", ftFloat, 0},
    {"VProd", ftFloat, 0}, {"VFrete", ftFloat, 0}, {"VSeg", ftFloat, 0}, {"VDesc", ftFloat, 0},
    {"VII", ftFloat, 0}, {"VIPI", ftFloat, 0}, {"VPIS", ftFloat, 0}, {"VCOFINS", ftFloat, 0},
    {"VOutro", ftFloat, 0}, {"VNF", ftFloat, 0}, {"VTotTrib", ftFloat, 0}, {"VTribPerc", ftFloat, 0},
    {"VTribFonte", ftString, 100}, {"vTotPago", ftFloat, 0}, {"vTroco", ftFloat, 0},
    {"ValorApagar", ftFloat, 0}, {"QtdeItens", ftInteger, 0}, {"VICMSUFDest", ftFloat, 0},
    {"VICMSUFRemet", ftFloat, 0}, {"VFCP", ftFloat, 0}, {"VImpImport", ftFloat, 0},
};
constexpr TCampoDFe cNFeTransportador[] = {
    {"ModFrete", ftString, 14}, {"CNPJCPF", ftString, 18}, {"XNome", ftString, 60}, {"IE", ftString, 14},
    {"XEnder", ftString, 60}, {"XMun", ftString, 60}, {"UF", ftString, 2},
};
// Eight characters of PLACA leave room for a plate with its hyphen, ABC-1234. The CT-e's vehicle
// layout has seven, enough for ABC1234 only.
constexpr TCampoDFe cNFeVeiculo[] = {
    {"PLACA", ftString, 8}, {"UF", ftString, 2}, {"RNTC", ftString, 20},
};
constexpr TCampoDFe cNFeVolumes[] = {
    {"QVol", ftFloat, 0}, {"Esp", ftString, 60}, {"Marca", ftString, 60}, {"NVol", ftString, 60},
    {"PesoL", ftFloat, 0}, {"PesoB", ftFloat, 0},
};
// The three long texts at the end are blobs, so they have no declared width to respect, whereas
// xMotivo and DescEvento stop at 100 characters.
constexpr TCampoDFe cNFeEventos[] = {
    {"DescricaoTipoEvento", ftString, 150}, {"Modelo", ftString, 2}, {"Serie", ftString, 3},
    {"Numero", ftString, 9}, {"MesAno", ftString, 5}, {"Barras", ftString, 44}, {"ChaveAcesso", ftString, 60},
    {"cOrgao", ftInteger, 0}, {"tpAmb", ftString, 100}, {"dhEvento", ftDateTime, 0},
    {"TipoEvento", ftString, 6}, {"DescEvento", ftString, 100}, {"nSeqEvento", ftInteger, 0},
    {"versaoEvento", ftString, 10}, {"cStat", ftInteger, 0}, {"xMotivo", ftString, 100},
    {"nProt", ftString, 20}, {"dhRegEvento", ftDateTime, 0}, {"xJust", ftBlob, 0}, {"xCondUso", ftBlob, 0},
    {"xCorrecao", ftBlob, 0},
};
constexpr TCampoDFe cNFeISSQN[] = {
    {"vSERV", ftFloat, 0}, {"vBC", ftFloat, 0}, {"vISS", ftFloat, 0},
};
constexpr TCampoDFe cNFeFatura[] = {
    {"iForma", ftInteger, 0}, {"Pagamento", ftString, 20}, {"nFat", ftString, 60}, {"vOrig", ftFloat, 0},
    {"vDesc", ftFloat, 0}, {"vLiq", ftFloat, 0},
};
// Used for both the pick-up and the delivery place. They are two separate datasets with the same
// fields, so a field added here appears in both.
constexpr TCampoDFe cNFeLocalRetirada[] = {
    {"CNPJ", ftString, 18}, {"XLgr", ftString, 60}, {"Nro", ftString, 60}, {"XCpl", ftString, 60},
    {"XBairro", ftString, 60}, {"CMun", ftString, 7}, {"XMun", ftString, 60}, {"UF", ftString, 2},
};
constexpr TCampoDFe cNFeInformacoesAdicionais[] = {
    {"OBS", ftString, 255}, {"LinhasOBS", ftInteger, 0},
};
constexpr TCampoDFe cNFePagamento[] = {
    {"ChaveNFe", ftString, 50}, {"tPag", ftString, 50}, {"vPag", ftFloat, 0}, {"CNPJ", ftString, 50},
    {"tBand", ftString, 50}, {"cAut", ftString, 20},
};
// Modelo and Serie are integers here but texts in cNFeIdentificacao, so leading zeros are lost: a
// series "001" is held as 1.
constexpr TCampoDFe cNFeInutilizacao[] = {
    {"ID", ftString, 44}, {"CNPJ", ftString, 20}, {"nProt", ftString, 20}, {"Modelo", ftInteger, 0},
    {"Serie", ftInteger, 0}, {"Ano", ftInteger, 0}, {"nNFIni", ftInteger, 0}, {"nNFFin", ftInteger, 0},
    {"xJust", ftString, 50}, {"versao", ftString, 20}, {"TpAmb", ftString, 32}, {"verAplic", ftString, 20},
    {"cStat", ftInteger, 0}, {"xMotivo", ftString, 50}, {"cUF", ftString, 2}, {"dhRecbto", ftDateTime, 0},
};
// The issue moment dhEmi is a true date and time here, whereas the NF-e's DEmi is a text of 19
// characters, so the two cannot be read in the same way. TpEmis also differs: 50 characters
// against 1 in the NF-e, so a longer wording fits here but not there.
constexpr TCampoDFe cCTeIdentificacao[] = {
    {"Versao", ftString, 4}, {"Id", ftString, 44}, {"Chave", ftString, 60}, {"CUF", ftString, 2},
    {"CCT", ftString, 9}, {"CFOP", ftString, 4}, {"NatOp", ftString, 60}, {"forPag", ftString, 50},
    {"Mod_", ftString, 2}, {"Serie", ftString, 3}, {"NCT", ftString, 11}, {"dhEmi", ftDateTime, 0},
    {"TpImp", ftString, 1}, {"TpEmis", ftString, 50}, {"CDV", ftString, 1}, {"TpAmb", ftString, 1},
    {"TpCT", ftString, 50}, {"ProcEmi", ftString, 1}, {"VerProc", ftString, 20}, {"cMunEmi", ftString, 7},
    {"xMunEmi", ftString, 60}, {"UFEmi", ftString, 2}, {"modal", ftString, 2}, {"tpServ", ftString, 50},
    {"cMunIni", ftString, 7}, {"xMunIni", ftString, 60}, {"UFIni", ftString, 2}, {"cMunFim", ftString, 7},
    {"xMunFim", ftString, 60}, {"UFFim", ftString, 2}, {"retira", ftString, 1}, {"xDetRetira", ftString, 160},
    {"toma", ftString, 50}, {"refCTE", ftString, 44},
};
constexpr TCampoDFe cCTeEmitente[] = {
    {"CNPJ", ftString, 18}, {"XNome", ftString, 60}, {"XFant", ftString, 60}, {"XLgr", ftString, 60},
    {"Nro", ftString, 60}, {"XCpl", ftString, 60}, {"XBairro", ftString, 60}, {"CMun", ftString, 7},
    {"XMun", ftString, 60}, {"UF", ftString, 2}, {"CEP", ftString, 9}, {"CPais", ftString, 4},
    {"XPais", ftString, 60}, {"Fone", ftString, 15}, {"IE", ftString, 20}, {"IM", ftString, 15},
    {"IEST", ftString, 20}, {"CRT", ftString, 1}, {"ResumoCanhoto", ftString, 200}, {"Imagem", ftString, 255},
    {"LogoCarregado", ftBlob, 0},
};
// The first thirteen fields match cNFeDestinatario in name, type and size. The layouts part at IE,
// which has 20 characters instead of 18, and at the last field, ISUF in place of Consumidor.
constexpr TCampoDFe cCTeDestinatario[] = {
    {"CNPJCPF", ftString, 18}, {"XNome", ftString, 60}, {"XLgr", ftString, 60}, {"Nro", ftString, 60},
    {"XCpl", ftString, 60}, {"XBairro", ftString, 60}, {"CMun", ftString, 7}, {"XMun", ftString, 60},
    {"UF", ftString, 2}, {"CEP", ftString, 9}, {"CPais", ftString, 4}, {"XPais", ftString, 60},
    {"Fone", ftString, 15}, {"IE", ftString, 20}, {"ISUF", ftString, 9},
};
// ChaveAcesso is exactly 44 wide, so it takes the key as plain digits. The event layouts give the
// field of the same name 60, which also holds the dashed form.
constexpr TCampoDFe cCTeDadosNotasFiscais[] = {
    {"tpDoc", ftString, 5}, {"CNPJCPF", ftString, 18}, {"Serie", ftString, 3}, {"ChaveAcesso", ftString, 44},
    {"NotaFiscal", ftString, 9},
};
constexpr TCampoDFe cCTeParametros[] = {
    {"Mensagem0", ftString, 60}, {"Versao", ftString, 5}, {"Sistema", ftString, 150},
    {"Usuario", ftString, 60}, {"Fax", ftString, 60}, {"Site", ftString, 60}, {"Email", ftString, 60},
    {"Desconto", ftString, 60}, {"ChaveAcesso_Descricao", ftString, 90}, {"Contingencia_ID", ftString, 36},
    {"Contingencia_Descricao", ftString, 60}, {"Contingencia_Valor", ftString, 60},
    {"PrintCanhoto", ftString, 1}, {"LinhasPorPagina", ftInteger, 0},
};
constexpr TCampoDFe cCTeInformacoesAdicionais[] = {
    {"OBS", ftString, 255}, {"infAdFisco", ftString, 255}, {"ObsCont", ftString, 255},
    {"Fluxo_xOrig", ftString, 15}, {"Fluxo_xDest", ftString, 15}, {"Fluxo_xRota", ftString, 15},
};
constexpr TCampoDFe cCTeVolumes[] = {
    {"Produto", ftString, 100}, {"CaracteristicaCarga", ftString, 100}, {"ValorServico", ftFloat, 0},
    {"DescTipo", ftString, 60}, {"UnMedida", ftString, 6}, {"QMedida", ftFloat, 0}, {"MCub", ftFloat, 0},
    {"QVol", ftFloat, 0},
};
// Close to cCTeExpedidor but not interchangeable with it: XLgr has 255 characters instead of 60,
// the fields come in another order, and IM, IEST and CRT are absent.
constexpr TCampoDFe cCTeTomador[] = {
    {"CNPJ", ftString, 18}, {"IE", ftString, 20}, {"XNome", ftString, 60}, {"XFant", ftString, 60},
    {"Fone", ftString, 15}, {"XLgr", ftString, 255}, {"Nro", ftString, 60}, {"XCpl", ftString, 60},
    {"XBairro", ftString, 60}, {"CMun", ftString, 7}, {"XMun", ftString, 60}, {"UF", ftString, 2},
    {"CEP", ftString, 9}, {"CPais", ftString, 4}, {"XPais", ftString, 60},
};
// Three parties of the CT-e are built from this one array, so any change of name, size or order
// reaches all three datasets at once.
constexpr TCampoDFe cCTeExpedidor[] = {
    {"CNPJ", ftString, 18}, {"XNome", ftString, 60}, {"XFant", ftString, 60}, {"XLgr", ftString, 60},
    {"Nro", ftString, 60}, {"XCpl", ftString, 60}, {"XBairro", ftString, 60}, {"CMun", ftString, 7},
    {"XMun", ftString, 60}, {"UF", ftString, 2}, {"CEP", ftString, 9}, {"CPais", ftString, 4},
    {"XPais", ftString, 60}, {"Fone", ftString, 15}, {"IE", ftString, 20}, {"IM", ftString, 15},
    {"IEST", ftString, 20}, {"CRT", ftString, 1},
};
constexpr TCampoDFe cCTeCalculoImposto[] = {
    {"TXTSITTRIB", ftString, 60}, {"VBC", ftFloat, 0}, {"PICMS", ftFloat, 0}, {"VICMS", ftFloat, 0},
    {"pRedBC", ftFloat, 0}, {"VICMSST", ftFloat, 0}, {"VCREDITO", ftFloat, 0}, {"vIndSN", ftInteger, 0},
};
constexpr TCampoDFe cCTeComponentesPrestacao[] = {
    {"Nome", ftString, 60}, {"Valor", ftFloat, 0}, {"TotalServico", ftFloat, 0}, {"TotalReceber", ftFloat, 0},
};
constexpr TCampoDFe cCTeSeguro[] = {
    {"RESPONSAVEL", ftString, 60}, {"NOMESEGURADORA", ftString, 60}, {"NUMEROAPOLICE", ftString, 60},
    {"NUMEROAVERBACAO", ftString, 60},
};
// DATAPREVISTA is a text, so the caller formats the date before storing it; the air layout holds
// its own forecast, dPrevAereo, as a date and time.
constexpr TCampoDFe cCTeModalRodoviario[] = {
    {"RNTRC", ftString, 60}, {"DATAPREVISTA", ftString, 60}, {"LOTACAO", ftString, 60},
    {"CIOT", ftString, 12}, {"LACRES", ftString, 255},
};
// vTar is the only currency field in these tables; the other amounts are floats or already
// formatted texts.
constexpr TCampoDFe cCTeModalAereo[] = {
    {"nMinu", ftInteger, 0}, {"nOCA", ftString, 11}, {"dPrevAereo", ftDateTime, 0}, {"xLAgEmi", ftString, 20},
    {"IdT", ftString, 14}, {"CL", ftString, 1}, {"cTar", ftString, 4}, {"vTar", ftCurrency, 0},
    {"xDime", ftString, 14}, {"cInfManu", ftInteger, 0}, {"cIMP", ftString, 3}, {"xOrig", ftString, 15},
    {"xDest", ftString, 15}, {"xRota", ftString, 15},
};
constexpr TCampoDFe cCTeMultiModal[] = {
    {"COTM", ftString, 20}, {"indNegociavel", ftString, 1},
};
constexpr TCampoDFe cCTeModalAquaviario[] = {
    {"vPrest", ftFloat, 0}, {"vAFRMM", ftFloat, 0}, {"nBooking", ftString, 10}, {"nCtrl", ftString, 10},
    {"xNavio", ftString, 60}, {"nViag", ftInteger, 0}, {"direc", ftString, 8}, {"prtEmb", ftString, 60},
    {"prtTrans", ftString, 60}, {"prtDest", ftString, 60}, {"tpNav", ftString, 10}, {"irin", ftString, 10},
    {"xBalsa", ftString, 190},
};
// RNTRC has 8 characters per vehicle, while the field of the same name in cCTeModalRodoviario has
// 60. A text that fits there may be too long here.
constexpr TCampoDFe cCTeRodoVeiculos[] = {
    {"tpVeic", ftString, 10}, {"placa", ftString, 7}, {"UF", ftString, 2}, {"RNTRC", ftString, 8},
};
constexpr TCampoDFe cCTeRodoValePedagio[] = {
    {"CNPJPg", ftString, 18}, {"CNPJForn", ftString, 18}, {"nCompra", ftString, 14}, {"vValePed", ftFloat, 0},
};
// CPF has room for the 11 digits alone, so the punctuation must be removed before storing:
// 000.000.000-00 would need 14.
constexpr TCampoDFe cCTeRodoMotorista[] = {
    {"xNome", ftString, 60}, {"CPF", ftString, 11},
};
constexpr TCampoDFe cCTeDocAnterior[] = {
    {"CNPJCPF", ftString, 18}, {"xNome", ftString, 60}, {"UF", ftString, 2}, {"IE", ftString, 20},
    {"Tipo", ftString, 33}, {"Serie", ftString, 3}, {"nDoc", ftString, 20}, {"dEmi", ftString, 10},
    {"Chave", ftString, 44},
};
constexpr TCampoDFe cCTeAnuladoComple[] = {
    {"Chave", ftString, 44},
};
// The first twenty fields are those of cNFeEventos, in the same order. Where that one ends with a
// single correction text, this one describes a change in parts: group, field, new value and item
// number.
constexpr TCampoDFe cCTeEventos[] = {
    {"DescricaoTipoEvento", ftString, 150}, {"Modelo", ftString, 2}, {"Serie", ftString, 3},
    {"Numero", ftString, 9}, {"MesAno", ftString, 5}, {"Barras", ftString, 44}, {"ChaveAcesso", ftString, 60},
    {"cOrgao", ftInteger, 0}, {"tpAmb", ftString, 100}, {"dhEvento", ftDateTime, 0},
    {"TipoEvento", ftString, 6}, {"DescEvento", ftString, 100}, {"nSeqEvento", ftInteger, 0},
    {"versaoEvento", ftString, 10}, {"cStat", ftInteger, 0}, {"xMotivo", ftString, 100},
    {"nProt", ftString, 20}, {"dhRegEvento", ftDateTime, 0}, {"xJust", ftBlob, 0}, {"xCondUso", ftBlob, 0},
    {"grupoAlterado", ftBlob, 0}, {"campoAlterado", ftBlob, 0}, {"valorAlterado", ftBlob, 0},
    {"nroItemAlterado", ftInteger, 0},
};
constexpr TCampoDFe cBPeAgencia[] = {
    {"CNPJ", ftString, 18}, {"xNome", ftString, 60}, {"xLgr", ftString, 60}, {"Nro", ftString, 60},
    {"xBairro", ftString, 60}, {"xMun", ftString, 60}, {"UF", ftString, 2},
};
// Also serves as the issuer of the NF3e (see cLayoutsNF3e), so an edit made for one document
// alters the other's dataset too.
constexpr TCampoDFe cBPeEmitente[] = {
    {"CNPJ", ftString, 18}, {"xNome", ftString, 60}, {"IE", ftString, 60}, {"xLgr", ftString, 60},
    {"Nro", ftString, 60}, {"xBairro", ftString, 60}, {"xMun", ftString, 60}, {"UF", ftString, 2},
};
constexpr TCampoDFe cBPeInfPassagem[] = {
    {"xNome", ftString, 60}, {"xLocOrig", ftString, 60}, {"xLocDest", ftString, 60},
    {"DataEmb", ftString, 10}, {"nDoc", ftString, 10}, {"Poltrona", ftString, 20},
    {"Plataforma", ftString, 20},
};
constexpr TCampoDFe cBPeIde[] = {
    {"UFIni", ftString, 2}, {"UFFim", ftString, 2}, {"nBp", ftString, 10}, {"serie", ftString, 10},
    {"DataEmi", ftString, 10},
};
constexpr TCampoDFe cBPeInfViagem[] = {
    {"Prefixo", ftString, 3}, {"xPercurso", ftString, 20}, {"tpServico", ftString, 20},
};
constexpr TCampoDFe cBPeInfValorBPe[] = {
    {"vBP", ftFloat, 0}, {"vDesconto", ftFloat, 0}, {"vPgto", ftFloat, 0}, {"vTarifa", ftFloat, 0},
};
constexpr TCampoDFe cBPeParametros[] = {
    {"URL", ftString, 255},
};
constexpr TCampoDFe cBPeInfBpe[] = {
    {"ChaveBPe", ftString, 44},
};
constexpr TCampoDFe cBPeInfAdic[] = {
    {"infCpl", ftString, 2}, {"infAdFisco", ftString, 2},
};
constexpr TCampoDFe cBPeImp[] = {
    {"infAdFisco", ftString, 100},
};
// The due date and the three reading dates are texts of 10 characters, enough for a day, month and
// four-digit year with separators. They must arrive already formatted, while VlrTotal and Consumo
// stay numeric.
constexpr TCampoDFe cNF3eDestinatario[] = {
    {"Nome", ftString, 60}, {"CNPJ", ftString, 18}, {"Lgr", ftString, 60}, {"Nro", ftString, 60},
    {"Bairro", ftString, 60}, {"Mun", ftString, 60}, {"UF", ftString, 2}, {"NrCliente", ftString, 15},
    {"Vencimento", ftString, 10}, {"VlrTotal", ftFloat, 0}, {"Medidor", ftString, 15},
    {"Referencia", ftString, 7}, {"Consumo", ftFloat, 0}, {"Classe", ftString, 50}, {"Fase", ftString, 50},
    {"LeituraAtual", ftString, 10}, {"LeituraAnt", ftString, 10}, {"ProxLeitura", ftString, 10},
};
constexpr TCampoDFe cNF3eIdentificacao[] = {
    {"NrDoc", ftInteger, 0}, {"Serie", ftString, 3}, {"DtEmissao", ftString, 10},
    {"DtApresentacao", ftString, 10}, {"NrFatura", ftString, 20}, {"ProtocoloAut", ftString, 20},
};
// Devolucao is the one boolean field of all the layouts. It marks the row itself, so the item's
// amounts need not carry that information.
constexpr TCampoDFe cNF3eItens[] = {
    {"Prod", ftString, 120}, {"uMed", ftString, 5}, {"Quant", ftFloat, 0}, {"VlrUnit", ftFloat, 0},
    {"VlrItem", ftFloat, 0}, {"Devolucao", ftBoolean, 0},
};
constexpr TCampoDFe cNF3eTributos[] = {
    {"BaseICMS", ftFloat, 0}, {"BaseST", ftFloat, 0}, {"VlrICMS", ftFloat, 0}, {"VlrST", ftFloat, 0},
    {"VlrPis", ftFloat, 0}, {"VlrCofins", ftFloat, 0},
};
constexpr TCampoDFe cNF3eAcesso[] = {
    {"ChaveNF3e", ftString, 44},
};

using TNFe = TDFeNFeNFCeEstrutura;
// Eighteen rows, each joining a slot to a field array. A new dataset needs a slot in the holder's
// enumeration as well as a row here; a slot without a row stays null after construction.
constexpr TLayoutDFe cLayoutsNFe[] = {
    {TNFe::cdsIdentificacao, "Identificacao", cNFeIdentificacao},
    {TNFe::cdsEmitente, "Emitente", cNFeEmitente},
    {TNFe::cdsDestinatario, "Destinatario", cNFeDestinatario},
    {TNFe::cdsDadosProdutos, "DadosProdutos", cNFeDadosProdutos},
    {TNFe::cdsParametros, "Parametros", cNFeParametros},
    {TNFe::cdsDuplicatas, "Duplicatas", cNFeDuplicatas},
    {TNFe::cdsCalculoImposto, "CalculoImposto", cNFeCalculoImposto},
    {TNFe::cdsTransportador, "Transportador", cNFeTransportador},
    {TNFe::cdsVeiculo, "Veiculo", cNFeVeiculo},
    {TNFe::cdsVolumes, "Volumes", cNFeVolumes},
    {TNFe::cdsEventos, "Eventos", cNFeEventos},
    {TNFe::cdsISSQN, "ISSQN", cNFeISSQN},
    {TNFe::cdsFatura, "Fatura", cNFeFatura},
    {TNFe::cdsLocalRetirada, "LocalRetirada", cNFeLocalRetirada},
    {TNFe::cdsLocalEntrega, "LocalEntrega", cNFeLocalRetirada},
    {TNFe::cdsInformacoesAdicionais, "InformacoesAdicionais", cNFeInformacoesAdicionais},
    {TNFe::cdsPagamento, "Pagamento", cNFePagamento},
    {TNFe::cdsInutilizacao, "Inutilizacao", cNFeInutilizacao},
};

using TCTe = TDFeCTeEstrutura;
// Twenty-four rows. Recebedor and Remetente name the array of Expedidor, yet each row still
// produces its own dataset, with records independent of the others.
constexpr TLayoutDFe cLayoutsCTe[] = {
    {TCTe::cdsIdentificacao, "Identificacao", cCTeIdentificacao},
    {TCTe::cdsEmitente, "Emitente", cCTeEmitente},
    {TCTe::cdsDestinatario, "Destinatario", cCTeDestinatario},
    {TCTe::cdsDadosNotasFiscais, "DadosNotasFiscais", cCTeDadosNotasFiscais},
    {TCTe::cdsParametros, "Parametros", cCTeParametros},
    {TCTe::cdsInformacoesAdicionais, "InformacoesAdicionais", cCTeInformacoesAdicionais},
    {TCTe::cdsVolumes, "Volumes", cCTeVolumes},
    {TCTe::cdsTomador, "Tomador", cCTeTomador},
    {TCTe::cdsExpedidor, "Expedidor", cCTeExpedidor},
    {TCTe::cdsRecebedor, "Recebedor", cCTeExpedidor},
    {TCTe::cdsRemetente, "Remetente", cCTeExpedidor},
    {TCTe::cdsCalculoImposto, "CalculoImposto", cCTeCalculoImposto},
    {TCTe::cdsComponentesPrestacao, "ComponentesPrestacao", cCTeComponentesPrestacao},
    {TCTe::cdsSeguro, "Seguro", cCTeSeguro},
    {TCTe::cdsModalRodoviario, "ModalRodoviario", cCTeModalRodoviario},
    {TCTe::cdsModalAereo, "ModalAereo", cCTeModalAereo},
    {TCTe::cdsMultiModal, "MultiModal", cCTeMultiModal},
    {TCTe::cdsModalAquaviario, "ModalAquaviario", cCTeModalAquaviario},
    {TCTe::cdsRodoVeiculos, "RodoVeiculos", cCTeRodoVeiculos},
    {TCTe::cdsRodoValePedagio, "RodoValePedagio", cCTeRodoValePedagio},
    {TCTe::cdsRodoMotorista, "RodoMotorista", cCTeRodoMotorista},
    {TCTe::cdsDocAnterior, "DocAnterior", cCTeDocAnterior},
    {TCTe::cdsAnuladoComple, "AnuladoComple", cCTeAnuladoComple},
    {TCTe::cdsEventos, "Eventos", cCTeEventos},
};

// Pag has no layout here: the host assigns its own dataset.
using TBPe = TDFeBPeEstrutura;
// Ten rows. Because Pag has none, its slot is null after construction and must be tested before
// use until SetCds has filled it.
constexpr TLayoutDFe cLayoutsBPe[] = {
    {TBPe::cdsAgencia, "Agencia", cBPeAgencia},
    {TBPe::cdsEmitente, "Emitente", cBPeEmitente},
    {TBPe::cdsInfPassagem, "InfPassagem", cBPeInfPassagem},
    {TBPe::cdsIde, "Ide", cBPeIde},
    {TBPe::cdsInfViagem, "InfViagem", cBPeInfViagem},
    {TBPe::cdsInfValorBPe, "InfValorBPe", cBPeInfValorBPe},
    {TBPe::cdsParametros, "Parametros", cBPeParametros},
    {TBPe::cdsInfBpe, "InfBpe", cBPeInfBpe},
    {TBPe::cdsInfAdic, "InfAdic", cBPeInfAdic},
    {TBPe::cdsImp, "Imp", cBPeImp},
};

using TNF3e = TDFeNF3eEstrutura;
constexpr TLayoutDFe cLayoutsNF3e[] = {
    {TNF3e::cdsEmitente, "Emitente", cBPeEmitente},
    {TNF3e::cdsDestinatario, "Destinatario", cNF3eDestinatario},
    {TNF3e::cdsIdentificacao, "Identificacao", cNF3eIdentificacao},
    {TNF3e::cdsItens, "Itens", cNF3eItens},
    {TNF3e::cdsTributos, "Tributos", cNF3eTributos},
    {TNF3e::cdsAcesso, "Acesso", cNF3eAcesso},
};

// Takes the array by reference so that its length is deduced while compiling; a mere pointer,
// whose length is lost, would be refused. For cLayoutsNF3e the result is 6.
template <size_t Q>
constexpr int Quantos(const TLayoutDFe (&)[Q]) {
  return static_cast<int>(Q);
}

}  // namespace uDFeEstruturaBase_

// Keeps only the digits and joins them in groups of four with dashes, so a key that arrives with
// dots, spaces or a letter prefix gives the same result as a plain one. For instance "NFe12.3456"
// becomes "1234-56". A key of 44 digits comes out with 10 dashes, 54 characters in all. Neither
// the length nor the check digit is verified, and an input without digits gives an empty text.
std::string fFormataChaveDeAcesso(std::string_view prChave) {
  std::string wResultado;
  int wNoGrupo = 0;
  for (char c : prChave) {
    if (c < '0' || c > '9') continue;
    // The dash is written when a fifth digit turns up, not when the fourth is stored. That is why
    // "12345678" gives "1234-5678" with no dash left at the end.
    if (wNoGrupo == 4) {
      wResultado += '-';
      wNoGrupo = 0;
    }
    wResultado += c;
    ++wNoGrupo;
  }
  return wResultado;
}

// ---- TDFeEstrutura ----

TDFeEstrutura::TDFeEstrutura(TComponent* AOwner, int prQuantidade)
    : FOwner(AOwner), FDataSets(static_cast<size_t>(prQuantidade), nullptr),
      FVigia(std::make_unique<TVigiaDataSetsDFe>(*this)) {}

// The holder deletes whatever its slots contain, including a dataset the host put there with
// SetCds, so the host must not delete it afterwards. A dataset its component owner has freed
// earlier is already null here, and deleting null does nothing.
TDFeEstrutura::~TDFeEstrutura() {
  // Each delete tells the watcher, which clears the field before the next one is read.
  for (size_t i = 0; i < FDataSets.size(); ++i) delete FDataSets[i];
}

// Goes through every slot without stopping at the first match, since the same dataset may have
// been put in several. This is also what keeps the destructor from deleting such a dataset twice.
// Only addresses are compared; nothing is read from the object, which is already being destroyed.
void TDFeEstrutura::Esquece(const TComponent* prDataSet) {
  for (TClientDataSet*& w : FDataSets)
    if (w == prDataSet) w = nullptr;
}

// Replaces the content of a slot and keeps the watcher's registrations in step. The dataset that
// leaves is not deleted: from then on it is the concern of its component owner or of the caller.
// Passing null simply empties the slot.
void TDFeEstrutura::SetCds(int prIndice, TClientDataSet* prDataSet) {
  // The checked access throws std::out_of_range for a slot that does not exist. A negative index
  // turns into a huge unsigned value and is refused in the same way.
  TClientDataSet*& wCampo = FDataSets.at(static_cast<size_t>(prIndice));
  if (wCampo == prDataSet) return;
  TClientDataSet* wAntigo = wCampo;
  wCampo = prDataSet;
  bool wAindaGuardado = false;
  // Runs after the slot has received its new value, so it finds the old dataset only if another
  // slot still holds it. With one dataset in slots 2 and 5, replacing slot 2 keeps the notice
  // alive; cancelling it would leave slot 5 pointing to freed memory once that dataset went.
  for (TClientDataSet* w : FDataSets) wAindaGuardado = wAindaGuardado || w == wAntigo;
  if (wAntigo && !wAindaGuardado) wAntigo->RemoveFreeNotification(FVigia.get());
  if (prDataSet) prDataSet->FreeNotification(FVigia.get());
}

// Creates one empty, open dataset per row of the table. The slots must already exist, so the
// derived constructors call it from their bodies, once the base has sized the vector and made the
// watcher.
void TDFeEstrutura::pCriaEstruturaCds(const TLayoutDFe* prLayouts, int prQuantidade) {
  for (const TLayoutDFe& wLayout : std::span<const TLayoutDFe>(prLayouts, static_cast<size_t>(prQuantidade))) {
    auto* wCds = new TClientDataSet(FOwner);
    // Stored before it is set up, so that it is already in the holder's care: if a later step
    // throws inside a holder's constructor, the base destructor still runs and deletes it.
    SetCds(wLayout.Indice, wCds);
    wCds->SetName(std::string("cds") + wLayout.Nome);
    wCds->Close();
    for (const TCampoDFe& wCampo : wLayout.Campos) wCds->AddFieldDef(wCampo.Nome, wCampo.Tipo, wCampo.Tamanho);
    // Must follow the loop over the fields, since the dataset's structure is built from the
    // definitions present at this moment.
    wCds->CreateDataSet();
    // Turns off the change log, so filling and editing rows does not pile up a record of each
    // change. The data is only for printing and has no updates to send back.
    wCds->SetLogChanges(false);
  }
}

// ---- Holders ----

TDFeNFeNFCeEstrutura::TDFeNFeNFCeEstrutura(TComponent* AOwner) : TDFeEstrutura(AOwner, cdsQuantidade) {
  using namespace uDFeEstruturaBase_;
  pCriaEstruturaCds(cLayoutsNFe, Quantos(cLayoutsNFe));
}

// Composes the receipt-stub summary from the current records of four datasets and stores it in the
// issuer's ResumoCanhoto. It reads one record of each and does not move through them, so the host
// must have filled and positioned them first. Later changes to those fields are not reflected
// until it is called again.
void TDFeNFeNFCeEstrutura::pGeraMensagensFinais() {
  // A slot can be null after its dataset was freed or replaced by null. All four are tested before
  // the first read, so a missing one raises the exception with nothing changed in the issuer's
  // record.
  for (TCds w : {cdsEmitente, cdsIdentificacao, cdsCalculoImposto, cdsDestinatario})
    if (!Cds(w)) throw Exception("Resumo do canhoto não gerado: falta um dos conjuntos de dados da nota.");
  TClientDataSet& wDest = *Destinatario();
  // DEmi is already a text and goes in as it stands, while the total is a number formatted here
  // with two decimals, so 1234.5 shows 50 cents.
  std::string wResumo = "EMISSÃO: " + Identificacao()->AsString("DEmi") + " VALOR TOTAL: R$ " +
                        FormatFloat("#,##0.00", CalculoImposto()->AsFloat("VNF")) + " DESTINATÁRIO: " +
                        wDest.AsString("XNome") + " - " + wDest.AsString("XLgr") + ", " + wDest.AsString("Nro") +
                        wDest.AsString("XCpl") + " " + wDest.AsString("XBairro") + " " + wDest.AsString("XMun") + "-" +
                        wDest.AsString("UF");
  TClientDataSet& wEmit = *Emitente();
  // The record has to be in edit mode before the value is set, and Post confirms it. The rest of
  // the issuer's fields keep their values.
  wEmit.Edit();
  wEmit.SetValue("ResumoCanhoto", wResumo);
  wEmit.Post();
}

TDFeCTeEstrutura::TDFeCTeEstrutura(TComponent* AOwner) : TDFeEstrutura(AOwner, cdsQuantidade) {
  using namespace uDFeEstruturaBase_;
  pCriaEstruturaCds(cLayoutsCTe, Quantos(cLayoutsCTe));
}

TDFeBPeEstrutura::TDFeBPeEstrutura(TComponent* AOwner) : TDFeEstrutura(AOwner, cdsQuantidade) {
  using namespace uDFeEstruturaBase_;
  // Afterwards every slot named in the table holds an open dataset with no rows; Pag still waits
  // for the host.
  pCriaEstruturaCds(cLayoutsBPe, Quantos(cLayoutsBPe));
}

TDFeNF3eEstrutura::TDFeNF3eEstrutura(TComponent* AOwner) : TDFeEstrutura(AOwner, cdsQuantidade) {
  using namespace uDFeEstruturaBase_;
  pCriaEstruturaCds(cLayoutsNF3e, Quantos(cLayoutsNF3e));
}

}  // namespace escrita
