// The national layout's reader: one "NFSe" element (its "infNFSe" and the declaration "DPS" inside
// it) per note, the taker or the issuer as the person, and the registration events ("evento") whose
// type cancels the note they name.

#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"
#include <array>
#include <filesystem>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Nacional_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroNacional = cNumeroQualquer;
}  // namespace uObjNFSeImport_Nacional_
using uObjNFSeImport_Nacional_::cNumeroNacional;

namespace uObjNFSeImport_Nacional_ {

// The text of the first element of the name below the node (empty without node or element).
std::string TextoNac(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

// The text of the direct child of the name.
std::string TextoFilhoNac(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Str(prNome) : std::string();
}

const TXMLX_Node* PrimeiroNac(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeName(prNome) : nullptr;
}

// A whole number of an element; empty or not a number: 0.
int InteiroNac(const std::string& prTexto) {
  int v = 0;
  return LeInteiroArquivo(prTexto, v) == lvValido ? v : 0;
}

Currency Arredonda2Nac(Currency prValor) { return RoundCurrency(prValor, 2); }

// The first element of each name the note reader looks for in the whole note, found in one walk
// of the note (in document order, letters in any case): a name searched for and absent would
// otherwise walk the whole note once per field. Other names are searched as before.
class TPrimeirosNac {
public:
  explicit TPrimeirosNac(const TXMLX_Node* prNota) : FNota(prNota) {
    if (prNota)
      for (const TXMLX_Node* f : prNota->Children()) Visita(*f);
  }
  const TXMLX_Node* De(std::string_view prNome) const {
    for (size_t i = 0; i < std::size(cNomes); ++i)
      if (prNome.size() == cNomes[i].size() && prNome == cNomes[i]) return FAchados[i];
    return PrimeiroNac(FNota, prNome);
  }
  std::string Texto(std::string_view prNome) const {
    const TXMLX_Node* n = De(prNome);
    return n ? n->FValue : std::string();
  }
  // The amount of the note's first element of the name, in the layout's written form.
  Currency Valor(std::string_view prNome) const { return LeValorCampo(std::string(prNome), Texto(prNome), cNumeroNacional); }

private:
  static constexpr std::string_view cNomes[] = {
      "emit",          "toma",        "tpEmit",    "cLocIncid",   "cLocPrestacao", "SituacaoDocumento", "cStat",
      "dhProc",        "dCompet",     "cServ",     "serie",       "vServ",         "vDescIncond",       "vBC",
      "vCalcDR",       "vRetCP",      "valores",   "piscofins",   "pAliqCofins",   "vServPrest",        "vRetCSLL",
      "vRetIRRF",      "vDeducaoReducao", "vISSQN", "tpRetISSQN", "vDescCond",     "chSubstda",         "IBSCBS",
      "DPS"};
  const TXMLX_Node* FNota;
  std::array<const TXMLX_Node*, std::size(cNomes)> FAchados{};
  void Visita(const TXMLX_Node& prNo) {
    const std::string& t = prNo.FTagName;
    for (size_t i = 0; i < std::size(cNomes); ++i)
      if (!FAchados[i] && t.size() == cNomes[i].size() && SameText(t, cNomes[i])) FAchados[i] = &prNo;
    for (const TXMLX_Node* f : prNo.Children()) Visita(*f);
  }
};

// Whether an entry of the file list names a file (a content handed in holds its markup; only a
// path is looked up on the disk).
bool EhArquivoNac(const std::string& prEntrada) {
  std::error_code e;
  return prEntrada.size() < 4096 && prEntrada.find('<') == std::string::npos &&
         std::filesystem::is_regular_file(prEntrada, e);
}

// What the company check keeps of the files it read for the reading, in all: beyond it a file is
// read again by the reading (the run's memory does not grow with the number of files).
constexpr size_t cBytesGuardados = 16u << 20;

}  // namespace uObjNFSeImport_Nacional_

using namespace uObjNFSeImport_Nacional_;

TObjNFSeImport_Nacional::TObjNFSeImport_Nacional(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "NFSe";
  FListaNodes = {"NFSe", "evento"};
}

bool TObjNFSeImport_Nacional::fValidaArquivo() {
  if (!TObjNFSeImportXMLX::fValidaArquivo()) return false;
  if (!FListArqs) return false;
  FBytesLidos.clear();
  FTamanhoGuardado = 0;
  for (size_t i = 0; i < FListArqs->size();) {
    const std::string& wEntrada = (*FListArqs)[i].FTexto;
    // What the company check searches: a file's bytes as they are — the marks it looks for are
    // ASCII, the same bytes in the UTF-8 text and in the Windows-1252 text the reading decodes.
    std::string wLidos;
    const bool wArquivo = EhArquivoNac(wEntrada);
    if (wArquivo) {
      std::error_code e;
      const auto wTamanho = std::filesystem::file_size(wEntrada, e);
      // A file that cannot be read, or above the size limit, is left to the reading, which names it.
      if (e || wTamanho > GetTamanhoMaximoArquivo()) {
        ++i;
        continue;
      }
      try {
        wLidos = ReadFileBytes(wEntrada);
      } catch (const std::exception&) {
        ++i;
        continue;
      }
    }
    const std::string& wTexto = wArquivo ? wLidos : wEntrada;
    const bool wDaEmpresa = (!FCNPJEmpresa.empty() && (wTexto.find("CNPJ>" + FCNPJEmpresa + "</") != std::string::npos ||
                                                       wTexto.find("CPF>" + FCNPJEmpresa + "</") != std::string::npos)) ||
                            wTexto.find("<evento ") != std::string::npos;
    if (wDaEmpresa) {
      // The reading takes these bytes instead of reading the file again.
      if (wArquivo && FTamanhoGuardado + wLidos.size() <= cBytesGuardados) {
        FTamanhoGuardado += wLidos.size();
        FBytesLidos[wEntrada] = std::move(wLidos);
      }
      ++i;
      continue;
    }
    if (FMensagens)
      AddMensagemRecusaArquivo(MsgArquivoNaoPertenceNFSe(FTrazConteudoArquivo ? std::string("(conteúdo)") : wEntrada));
    FListArqs->erase(FListArqs->begin() + static_cast<long>(i));
  }
  return !FListArqs->empty();
}

std::string TObjNFSeImport_Nacional::BytesDoArquivo(const std::string& prArquivo) const {
  const auto it = FBytesLidos.find(prArquivo);
  if (it == FBytesLidos.end()) return TObjNFSeImportXMLX::BytesDoArquivo(prArquivo);
  std::string w = std::move(it->second);
  FTamanhoGuardado -= w.size();
  FBytesLidos.erase(it);
  return w;
}

// Withheld PIS, COFINS and CSLL by the withholding type of the PIS/COFINS group.
namespace uObjNFSeImport_Nacional_ {

void TrataTipoRetNac(TNF_SERV& n, const TPrimeirosNac& prNota, const TXMLX_Node* prNodeAux, int prTipoRet,
                  const TXMLX_Node* prNodeServPrest) {
  Currency wBase = fValorElementoNFSe(prNodeAux, "vBCPisCofins", cNumeroNacional, beFilho);
  if (wBase.IsZero() && prNodeServPrest) wBase = fValorElementoNFSe(prNodeServPrest, "vServ", cNumeroNacional, beFilho);
  if (wBase <= Currency()) return;
  auto SetRetencaoPIS = [&](Currency p) { n.wVlrPISRet = Arredonda2Nac(p * wBase / Currency(100)); };
  auto SetRetencaoCOFINS = [&](Currency p) { n.wVlrCofinsRet = Arredonda2Nac(p * wBase / Currency(100)); };
  auto SetRetencaoCSLL = [&](Currency p) { n.wVlrCSLLRet = Arredonda2Nac(p * wBase / Currency(100)); };
  const Currency cPIS = Currency::FromRaw(6500), cCOFINS(3), cCSLL(1);
  const Currency wRetCSLL = prNota.Valor("vRetCSLL");
  // The CSLL of types 1 and 2 only when the note's own CSLL is 1 % of the base to the cent.
  const bool wCSLLConfere = Arredonda2Nac(wRetCSLL) == Arredonda2Nac(wBase * cCSLL / Currency(100));
  bool wPIS = false, wCOFINS = false, wCSLL = false;
  switch (prTipoRet) {
    case 0: break;
    case 1: wPIS = wCOFINS = true; wCSLL = wCSLLConfere; break;
    case 2: wCSLL = wCSLLConfere; break;
    case 3: wPIS = wCOFINS = wCSLL = true; break;
    case 4: wPIS = wCOFINS = true; break;
    case 5: wPIS = true; break;
    case 6: wCOFINS = true; break;
    case 7: wCOFINS = wCSLL = true; break;
    case 8: wCSLL = true; break;
    case 9: wPIS = wCSLL = true; break;
    default:
      n.wVlrPISRet = fValorElementoNFSe(prNodeAux, "vPis", cNumeroNacional, beFilho);
      n.wVlrCofinsRet = fValorElementoNFSe(prNodeAux, "vCofins", cNumeroNacional, beFilho);
      n.wVlrCSLLRet = wRetCSLL;
      return;
  }
  if (wPIS) SetRetencaoPIS(cPIS);
  if (wCOFINS) SetRetencaoCOFINS(cCOFINS);
  if (wCSLL) SetRetencaoCSLL(cCSLL);
}

// The reform's IBS and CBS values of the note, when it has them.
void LeIBSCBSNac(TNF_SERV& n, const TPrimeirosNac& prNota) {
  const TXMLX_Node* rt = prNota.De("IBSCBS");
  if (!rt) return;
  const TXMLX_Node* wDPS = prNota.De("DPS");
  const TXMLX_Node* wInfDPS = PrimeiroNac(wDPS, "infDPS");
  const TXMLX_Node* dps = PrimeiroNac(wInfDPS, "IBSCBS");
  const TXMLX_Node* gIBSCBS = nullptr;
  const TXMLX_Node* wTrib = nullptr;
  if (dps) {
    n.wIndOp = InteiroNac(TextoFilhoNac(dps, "cIndOp"));
    wTrib = PrimeiroNac(PrimeiroNac(dps, "valores"), "trib");
    gIBSCBS = PrimeiroNac(wTrib, "gIBSCBS");
    if (gIBSCBS) {
      n.wcClassTrib = TextoFilhoNac(gIBSCBS, "cClassTrib");
      n.wCSTIBSCBS = Copy(n.wcClassTrib, 1, 3);
    }
  }
  n.wLocalidade = InteiroNac(TextoFilhoNac(rt, "cLocalidadeIncid"));
  const TXMLX_Node* v = PrimeiroNac(rt, "valores");
  if (v) {
    n.wBCIBSCBS = fValorElementoNFSe(v, "vBC", cNumeroNacional, beFilho);
    if (const TXMLX_Node* m = PrimeiroNac(rt, "mun")) {
      n.wIBSMunReducao = fValorElementoNFSe(m, "pRedAliqMun", cNumeroNacional, beFilho);
      n.wIBSMunAliqVigente = fValorElementoNFSe(m, "pIBSMun", cNumeroNacional, beFilho);
      n.wIBSMunAliqAplicada = fValorElementoNFSe(m, "pAliqEfetMun", cNumeroNacional, beFilho);
    }
    if (const TXMLX_Node* u = PrimeiroNac(rt, "uf")) {
      n.wIBSUFAliqVigente = fValorElementoNFSe(u, "pIBSUF", cNumeroNacional, beFilho);
      n.wIBSUFReducao = fValorElementoNFSe(u, "pRedAliqUF", cNumeroNacional, beFilho);
      n.wIBSUFAliqAplicada = fValorElementoNFSe(u, "pAliqEfetUF", cNumeroNacional, beFilho);
    }
    if (const TXMLX_Node* f = PrimeiroNac(rt, "fed"); f && dps) {
      n.wCBSAliqVigente = fValorElementoNFSe(f, "pCBS", cNumeroNacional, beFilho);
      n.wCBSReducao = fValorElementoNFSe(f, "pRedAliqCBS", cNumeroNacional, beFilho);
      n.wCBSAliqAplicada = fValorElementoNFSe(f, "pAliqEfetCBS", cNumeroNacional, beFilho);
    }
  }
  const TXMLX_Node* wTot = PrimeiroNac(rt, "totCIBS");
  const TXMLX_Node* gIBS = PrimeiroNac(wTot, "gIBS");
  if (const TXMLX_Node* t = PrimeiroNac(gIBS, "gIBSMunTot")) {
    n.wIBSMunValor = fValorElementoNFSe(t, "vIBSMun", cNumeroNacional, beFilho);
    n.wIBSMunDiferimento = fValorElementoNFSe(t, "vDifMun", cNumeroNacional, beFilho);
  }
  if (const TXMLX_Node* t = PrimeiroNac(gIBS, "gIBSUFTot")) {
    n.wIBSUFValor = fValorElementoNFSe(t, "vIBSUF", cNumeroNacional, beFilho);
    n.wIBSUFDiferimento = fValorElementoNFSe(t, "vDifUF", cNumeroNacional, beFilho);
  }
  const TXMLX_Node* gCBS = PrimeiroNac(wTot, "gCBS");
  if (gCBS) {
    n.wCBSValor = fValorElementoNFSe(gCBS, "vCBS", cNumeroNacional, beFilho);
    n.wCBSDiferimento = fValorElementoNFSe(gCBS, "vDifCBS", cNumeroNacional, beFilho);
  }
  if (gIBSCBS && gIBSCBS->GetChildByName("cCredPres")) n.wCODCredPres = InteiroNac(TextoFilhoNac(gIBSCBS, "cCredPres"));
  if (const TXMLX_Node* c = PrimeiroNac(gIBS, "gIBSCredPres")) {
    n.wIBSCredPresAliq = fValorElementoNFSe(c, "pCredPresIBS", cNumeroNacional, beFilho);
    n.wIBSCredPresValor = fValorElementoNFSe(c, "vCredPresIBS", cNumeroNacional, beFilho);
  }
  if (const TXMLX_Node* c = PrimeiroNac(gCBS, "gCBSCredPres")) {
    n.wCBSCredPresAliq = fValorElementoNFSe(c, "pCredPresCBS", cNumeroNacional, beFilho);
    n.wCBSCredPresValor = fValorElementoNFSe(c, "vCredPresCBS", cNumeroNacional, beFilho);
  }
  if (const TXMLX_Node* d = PrimeiroNac(gIBSCBS, "gDif")) {
    n.wIBSMunAliqDif = fValorElementoNFSe(d, "pDifMun", cNumeroNacional, beFilho);
    n.wIBSUFAliqDiferimento = fValorElementoNFSe(d, "pDifUF", cNumeroNacional, beFilho);
    n.wCBSAliqDiferimento = fValorElementoNFSe(d, "pDifCBS", cNumeroNacional, beFilho);
  }
}

}  // namespace uObjNFSeImport_Nacional_

void TObjNFSeImport_Nacional::LeEvento(TXMLX_Node* prEvento) {
  const TXMLX_Node* ie = prEvento->GetChildByName("infEvento");
  const TXMLX_Node* reg = PrimeiroNac(PrimeiroNac(ie, "pedRegEvento"), "infPedReg");
  if (!ie || !reg) return;
  const std::string wChave = Trim(TextoFilhoNac(reg, "chNFSe"));
  if (wChave.empty()) return;
  // The event's type is the code of its group ("e101101"): only the cancelling types cancel.
  std::string wTipo;
  for (const TXMLX_Node* c : reg->Children()) {
    const std::string& t = c->FTagName;
    if (t.size() > 1 && (t[0] == 'e' || t[0] == 'E') && std::all_of(t.begin() + 1, t.end(), [](char x) { return x >= '0' && x <= '9'; })) {
      wTipo = t.substr(1);
      break;
    }
  }
  if (std::find(FTiposEventoCancelamento.begin(), FTiposEventoCancelamento.end(), wTipo) ==
      FTiposEventoCancelamento.end()) {
    FListaIncons.push_back("Arquivo '" + FArquivoAtual + "', evento " + (wTipo.empty() ? "sem tipo" : wTipo) +
                           " da chave '" + wChave + "': evento que não cancela a nota, nada foi alterado.");
    return;
  }
  const std::string wData = TextoFilhoNac(reg, "dhEvento");
  TDADOS_CANCELAMENTO& d = FListaChavesCanc.Obtem(wChave);
  d.FArquivo = FArquivoAtual;
  d.FDataCanc = Copy(wData, 1, 4) + Copy(wData, 6, 2) + Copy(wData, 9, 2);
  d.FNotaNaImportacao = false;
}

void TObjNFSeImport_Nacional::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                               TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  TXMLX_Node* inf = prNode->GetChildByName("infNFSe");
  if (!inf) {
    LeEvento(prNode);
    return;
  }
  const TXMLX_Node* wId = inf->AttributeByName("Id");
  const std::string wIdTexto = wId ? Trim(wId->FValue) : std::string();
  if (fVerificaNotasDuplicadas(SoNumeros(wIdTexto))) return;

  const TPrimeirosNac P(inf);
  const TXMLX_Node* wEmit = P.De("emit");
  const TXMLX_Node* wToma = P.De("toma");
  std::string wCNPJ = SoNumeros(wEmit ? wEmit->GetFirstNotNullNodeValueByName_Str({"CNPJ", "CPF"}) : std::string());
  std::string wCNPJAux;
  if (wToma) {
    wCNPJAux = TiraTodosSinais(wToma->GetFirstNotNullNodeValueByName_Str({"CNPJ", "CPF"}));
    if (Trim(wCNPJAux).empty()) wCNPJAux = TextoFilhoNac(wToma, "xNome");
  }
  FNotaAtual = TextoFilhoNac(inf, "nNFSe");
  if (FCNPJEmpresa != wCNPJ && FCNPJEmpresa != wCNPJAux) {
    const std::string m = MsgArquivoLidoNaoPertenceNFSe(FArquivoAtual);
    AddMensagemRecusa(m, true);
    return;
  }
  const int wTpEmit = InteiroNac(P.Texto("tpEmit"));
  const bool wEmitida = wCNPJ == FCNPJEmpresa && wTpEmit == 1;
  if (wCNPJ.empty() && !FCliDiversosCNPJ.empty()) wCNPJ = FCliDiversosCNPJ;

  TNF_SERV n;
  // The company issued it but another party is the emitter of record (tpEmit 2 or 3): a note taken.
  if (wEmitida || wCNPJ != FCNPJEmpresa) {
    n.wIdCliente = wCNPJAux;
    n.wFornecedor = wCNPJ;
  } else {
    n.wIdCliente = wCNPJ;
    n.wFornecedor = wCNPJAux;
  }
  const std::string wTipo = wEmitida ? "E" : "R";
  n.wCodCidNota = P.De("cLocIncid") ? P.Texto("cLocIncid") : P.Texto("cLocPrestacao");
  n.wTipoLancSP = n.wTipoLancISSQN = wTipo;
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wProduto = FProduto;
  const std::string wSituacaoDoc = P.Texto("SituacaoDocumento");
  n.wSitucaoSped = wSituacaoDoc == "1" ? wSituacaoDoc : P.Texto("cStat");
  n.wChaveNFSe = RightStr(wIdTexto, 50);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = Copy(SoNumeros(Trim(P.Texto("dhProc"))), 1, 8);
  n.wDtCompetencia = Copy(SoNumeros(Trim(P.Texto("dCompet"))), 1, 8);
  // The competence of the national note is the date the service was provided.
  if (n.wDtCompetencia.size() == 8) n.wDtExecucaoServ = n.wDtCompetencia;
  const TXMLX_Node* wCServ = P.De("cServ");
  n.wCodAtvSer = TextoNac(wCServ, "cTribNac");
  n.wDescServico = TextoNac(wCServ, "xDescServ");
  n.wNBS = InteiroNac(TextoFilhoNac(wCServ, "cNBS"));
  if (FImpDescNFSE) n.wObservacao = Copy(TextoNac(wCServ, "xDescServ"), 1, 100);
  n.wSerie = P.Texto("serie");
  n.wVlrContabil = P.Valor("vServ") - P.Valor("vDescIncond");
  n.wBaseISSQN = P.Valor("vBC");
  n.wVlrIsentas = P.Valor("vCalcDR");
  n.wVlrINSS = P.Valor("vRetCP");
  // The applied rate is a percentage written as a decimal ("2.5", "2.50").
  n.wAliqISSQN = LeValorCampo("pAliqAplic", Trim(TextoFilhoNac(P.De("valores"), "pAliqAplic")), cNumeroNacional);

  if (const TXMLX_Node* wPisCofins = P.De("piscofins")) {
    n.wAliqCofins = P.Valor("pAliqCofins");
    n.wAliqPis = fValorElementoNFSe(wPisCofins, "pAliqPis", cNumeroNacional);
    TrataTipoRetNac(n, P, wPisCofins, InteiroNac(TextoNac(wPisCofins, "tpRetPisCofins")), P.De("vServPrest"));
    n.wCST = n.wCSTPis = n.wCSTCofins = TextoFilhoNac(wPisCofins, "CST");
  } else {
    n.wVlrCSLLRet = P.Valor("vRetCSLL");
  }
  n.wValorIRRF = P.Valor("vRetIRRF");
  n.wVlrNFDeducoes = fValorElementoNFSe(inf, "vCalcDR", cNumeroNacional, beFilho);
  n.wVlrDeducoes = P.Valor("vDeducaoReducao");
  n.wReducISSQN = P.Valor("vCalcDR");
  n.wValorISSQN = P.Valor("vISSQN");
  const int wTpRetISSQN = InteiroNac(P.Texto("tpRetISSQN"));
  if (wTpRetISSQN == 2 || wTpRetISSQN == 3) n.wVlrISSRet = P.Valor("vISSQN");
  n.wVlrDesconto = P.Valor("vDescIncond");
  n.wVlrDescCondicionado = P.Valor("vDescCond");
  // The accounting value already excludes the unconditional discount (above): the setting of the
  // discount off the accounting value asks no second subtraction. The conditional discount is
  // taken off only when asked, and then counts as discount.
  if (FAbaterDescontoCondicionado) {
    n.wVlrContabil -= n.wVlrDescCondicionado;
    n.wVlrDesconto += n.wVlrDescCondicionado;
  }
  n.wNFSeSubs = P.Texto("chSubstda");
  if (n.wIdentSer.empty()) {
    if (!n.wNFSeSubs.empty())
      n.wIdentSer = "S";
    else if (!n.wVlrContabil.IsZero())
      n.wIdentSer = "N";
  }

  LeIBSCBSNac(n, P);

  // The counterpart: the taker of an issued note, the emitter of a taken one.
  const TXMLX_Node* p = nullptr;
  if (wEmitida) {
    const TXMLX_Node* wDPS = inf->GetChildByName("DPS");
    const TXMLX_Node* wInfDPS = wDPS ? wDPS->GetChildByName("infDPS") : nullptr;
    p = wInfDPS ? wInfDPS->GetChildByName("toma") : nullptr;
  } else {
    p = wEmit;
  }
  if (!p) {
    n.wIdCliente = FCliDiversosCNPJ;
  } else {
    const std::string wChavePessoa = wEmitida ? wCNPJAux : wCNPJ;
    TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wChavePessoa);
    const TCLIENTES_FORNECEDORES wAnterior = c;  // what an earlier note or file of the run gave
    c.bdPARTICIPANTE = wChavePessoa;
    c.bdEHCLIENTE = wCNPJ == FCNPJEmpresa;
    c.bdEHFORNECEDOR = !c.bdEHCLIENTE;
    c.bdCNPJCPF = wChavePessoa;
    c.bdTIPOPESSOA = Length(c.bdCNPJCPF) == 11 ? 1 : 0;
    c.bdIM = TextoNac(p, "IM");
    c.bdNOME = TextoFilhoNac(p, "xNome");
    c.bdAPELIDO = c.bdNOME;
    c.bdCONTA = c.bdAPELIDO;
    const std::string wNro = TextoNac(p, "nro");
    // Street and number apart, as the participant's registry (and register 0150) keeps them.
    c.bdENDERECO = TextoNac(p, "xLgr");
    c.bdNUMERO = wNro != "0" ? wNro : std::string();
    c.bdCOMPLEMENTO = TextoNac(p, "xCpl");
    c.bdCEP = Trim(TextoNac(p, "CEP"));
    c.bdBAIRRO = Trim(TextoNac(p, "xBairro"));
    const std::string wCMun = Trim(TextoNac(p, "cMun"));
    c.bdCODCID = wCMun.empty() ? std::string() : std::to_string(InteiroNac(wCMun));
    c.bdNOMCID = Trim(TextoNac(p, "cidade"));
    c.bdUF = Trim(TextoNac(p, "UF"));
    if (c.bdUF.empty() && FOnTrataCidade) {
      std::string wRetorno;
      c.bdUF = FOnTrataCidade("", "", c.bdCODCID, wRetorno);
    }
    c.bdFONE = TextoNac(p, "fone");
    c.bdEMAIL = TextoNac(p, "email");
    c.bdPAIS = c.bdUF == "EX" ? "Exterior" : "Brasil";
    c.CompletaCom(wAnterior);
    n.wUFNota = c.bdUF;
    if (n.wUFNota.empty()) {
      n.wUFNota = "EX";
      if ((wEmitida && Trim(n.wIdCliente).empty()) || (!wEmitida && Trim(n.wFornecedor).empty())) c.bdUF = "EX";
    }
    if (n.wUFNota == "EX" && PrimeiroNac(p, "endExt") && Trim(c.bdNOMCID).empty() && Trim(c.bdCODCID).empty()) {
      c.bdCODCID = "9999999";
      c.bdUF = "EX";
    }
  }

  if (n.wSitucaoSped == "CAN" || n.wSitucaoSped == "1") {
    n.wSitucaoSped = "02";
    n.wSitTrib = "C";
    n.wSitDocumento = "C";
  } else {
    n.wSitucaoSped = "00";
  }
  if (FZerarCanc && n.wSitucaoSped == "02") {
    for (Currency* v : {&n.wVlrContabil, &n.wAliqISSQN, &n.wVlrINSS, &n.wValorIRRF, &n.wVlrCSLLRet, &n.wVlrCofinsRet,
                        &n.wVlrPISRet, &n.wVlrOutras, &n.wVlrISSRet, &n.wBaseISSQN, &n.wVlrMateriais, &n.wValorISSQN,
                        &n.wVlrNFDeducoes})
      *v = Currency();
    n.wSitTrib = "C";
    n.wObservacao = "NFS-e Cancelada";
    n.wSITDOCSPED = 2;
    n.wSitDocumento = "C";
    n.wSituacaoISS = "C";
  }
  // Stored only once read whole: a refused note leaves no half record.
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

namespace uObjNFSeImport_Nacional_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Nacional>(), true);
}  // namespace uObjNFSeImport_Nacional_

}  // namespace escrita
