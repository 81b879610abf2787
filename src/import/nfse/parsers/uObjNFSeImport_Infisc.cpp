#include <map>

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/kvt/String_KVT.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Infisc_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroInfisc = cNumeroQualquer;
}  // namespace uObjNFSeImport_Infisc_
using uObjNFSeImport_Infisc_::cNumeroInfisc;

namespace uObjNFSeImport_Infisc_ {

Currency Num(const TXMLX_Node* prNode, std::string_view prNome) { return fValorElementoNFSe(prNode, prNome, cNumeroInfisc, beNomeCompleto); }

}  // namespace uObjNFSeImport_Infisc_

using namespace uObjNFSeImport_Infisc_;

bool TObjNFSEImport_Infisc::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"infnfse", "xnome", "nnfs-e", "cserv"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSEImport_Infisc::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                         TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLista(), teISO88591, [&](TXMLX_Doc& prDoc, const std::string&) {
    std::vector<TXMLX_Node*> wDocs;
    if (SameText(prDoc.FNode->NomeQualificado(), "NFS-e")) wDocs.push_back(prDoc.FNode);
    pListaNodes(prDoc.FNode, "NFS-e", wDocs);
    FQtdNFSeArq = static_cast<int>(wDocs.size()) - 1;
    for (size_t i = 0; i < wDocs.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNotaXML(wDocs[i], prNotas, prPessoas); });
  });
}

void TObjNFSEImport_Infisc::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                             TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* I = fCataNode(prNode, "infNFSe");
  const TXMLX_Node* P = fCataNode(I, "prest");
  if (!P) P = fCataNode(I, "emit");
  const TXMLX_Node* Id = fCataNode(I, "Id");
  const TXMLX_Node* EP = fCataNode(P, "end");
  const TXMLX_Node* T = fCataNode(I, "TomS");
  const TXMLX_Node* ET = fCataNode(T, "ender");
  const TXMLX_Node* wTotal = fCataNode(I, "total");
  if (!I || !P || !Id || !EP || !T || !ET || !fCataNode(I, "det") || !wTotal) return;
  FNotaAtual = fStringXML(Id, "nNFS-e");

  const std::string wPrestador = SoNumeros(fStringXML(P, "CNPJ"));
  std::string wTomador = SoNumeros(fStringXML(T, "CNPJ"));
  if (wTomador.empty()) wTomador = SoNumeros(fStringXML(T, "CPF"));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wOutro = wEmitida ? wTomador : wPrestador;

  // The other party: the taker of an issued note, the provider of a taken one.
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p) {
    p = &prPessoas.Obtem(wOutro);
    p->bdCNPJCPF = wOutro;
    (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
    const TXMLX_Node* G = wEmitida ? T : P;
    const TXMLX_Node* E = wEmitida ? ET : EP;
    p->bdNOME = fStringXML(G, "xNome");
    p->bdEMAIL = fStringXML(G, "xEmail");
    p->bdIM = fStringXML(G, "IM");
    p->bdFONE = fStringXML(G, "fone");
    p->bdAPELIDO = wEmitida ? Copy(p->bdNOME, 1, 20) : fStringXML(G, "xFant");
    p->bdENDERECO = fStringXML(E, "xLgr") + "," + fStringXML(E, "nro");
    p->bdBAIRRO = fStringXML(E, "xBairro");
    p->bdCODCID = fStringXML(E, "cMun");
    p->bdUF = fStringXML(E, "UF");
    p->bdCEP = fStringXML(E, "CEP");
    p->bdPAIS = fStringXML(E, "cPais");
    p->bdTIPOPESSOA = p->bdUF == "EX" ? 2 : (Length(wOutro) == 14 ? 0 : 1);
  }
  if (Trim(p->bdAPELIDO).empty() || p->bdAPELIDO == "0") p->bdAPELIDO = Copy(p->bdNOME, 1, 20);

  const bool wCancelada = fStringXML(Id, "cancelada") == "S";
  // "dEmi" is written year-month-day (or day/month/year).
  const std::string wEmissao = LeDataCampo("dEmi", fStringXML(Id, "dEmi"), fdQualquer);
  // The note's records (one per service code, its items summed) are read aside and kept once all
  // read: an item that does not read leaves nothing of the note, and a note met again is read afresh.
  TListaNotasNFSe wRegistros;
  // Per record, the value above the base (and its reduction) its items so far told.
  std::map<std::string, std::pair<Currency, Currency>> wAcimaDaBase;
  for (TXMLX_Node* wDet : pListaNodes(I, "det")) {
    const TXMLX_Node* S = fCataNode(wDet, "serv");
    const TXMLX_Node* ST = fCataNode(wDet, "ISSST");
    const std::string wChave = fStringXML(Id, "refNF") + "-" + fStringXML(S, "cServ");
    TNF_SERV& n = wRegistros.Obtem(wChave);
    n.wTipoLancSP = wEmitida ? "E" : "R";
    n.wIdCliente = Trim(wTomador);
    n.wFornecedor = Trim(wPrestador);
    n.wESpecie = Especie;
    n.wCondicao = FCondPag;
    n.wTipoObs = "F";
    n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
    n.wModDocumento = fStringXML(Id, "mod");
    n.wSerie = fStringXML(Id, "serie");
    n.wDtEmissao = wEmissao;
    n.wChaveNFSe = fStringXML(Id, "refNF");
    n.wObservacao = fStringXML(Id, "infAdic");
    n.wTipoDoc = fStringXML(Id, "tpNF");
    n.wProduto = FProduto;
    n.wUFNota = FUFEmpresa;
    n.wCFOP = p->bdUF == "EX" ? "7.124-999" : (SameText(p->bdUF, n.wUFNota) ? "5.124-999" : "6.124-999");
    n.wCodServ = fStringXML(S, "cServ");
    n.wDescServico = fStringXML(S, "xServ");
    n.wCodAtvSer = fStringXML(S, FLevaCodServ ? "cServ" : "cLCServ");
    n.wSitTrib = wCancelada ? "C" : "N";
    n.wSitucaoSped = wCancelada ? "02" : "00";
    n.wTipoNFGISS = wCancelada ? "2" : "1";
    if (wCancelada && FZerarCanc) {
      n.wMotivoCancel = fStringXML(Id, "motCanc");
      n.pCancelaNFSe();
      continue;
    }
    n.wVlrContabil += Num(S, "vServ");
    n.wBaseISSQN += Num(S, "vBCISS");
    n.wAliqISSQN = Num(S, "pISS");
    n.wValorISSQN += Num(S, "vISS");
    n.wVlrDeducoes += Num(S, "vDed");
    n.wIndLocalServ = std::to_string(StrToIntDef(Trim(fStringXML(S, "localTributacao")), 0));
    n.wVlrDesconto += Num(S, "vDesc");
    n.wBaseIRRF += Num(S, "vBCRetIR");
    n.wAliqIRRF = Num(S, "pRetIR");
    n.wValorIRRF += Num(S, "vRetIR");
    n.wVlrCofinsRet += Num(S, "vRetCOFINS");
    n.wVlrCSLLRet += Num(S, "vRetCSLL");
    n.wVlrPISRet += Num(S, "vRetPISPASEP");
    n.wVlrINSS += Num(S, "vRetINSS");
    // The value above the base of the previous items comes out before the note's totals say it again.
    auto& [wAcima, wReducAcima] = wAcimaDaBase[UpperCase(wChave)];
    (FLevaVlrIsentas ? n.wVlrIsentas : n.wVlrOutras) -= wAcima;
    n.wReducISSQN -= wReducAcima;
    n.wReducISSQN += Num(S, "vRed");
    // ISS withheld by substitution.
    if (ST) {
      n.wVlrISSRet += Num(ST, "vISSST");
      if (n.wVlrISSRet.Raw() > 0 && Num(S, "vBCISS").IsZero()) {
        n.wValorISSQN = n.wVlrISSRet;
        n.wBaseISSQN += Num(ST, "vBCST");
        n.wAliqISSQN = Num(ST, "pISSST");
      }
    }
    if (n.wVlrISSRet.Raw() > 0 && n.wBaseISSQN.IsZero()) {
      n.wValorISSQN += n.wVlrISSRet;
      n.wBaseISSQN += Num(S, "vBCSTISS");
      if (n.wBaseISSQN.Raw() > 0) n.wAliqISSQN = ArredondaKVT(n.wValorISSQN * Currency(100) / n.wBaseISSQN, 2);
    }
    wAcima = Currency();
    wReducAcima = Currency();
    if (n.wVlrContabil.Raw() > 0 && n.wVlrContabil != n.wBaseISSQN) {
      wAcima = n.wVlrContabil - n.wBaseISSQN;
      wReducAcima = ArredondaKVT(wAcima * Currency(100) / n.wVlrContabil, 2);
      (FLevaVlrIsentas ? n.wVlrIsentas : n.wVlrOutras) += wAcima;
      n.wReducISSQN += wReducAcima;
    }
  }
  for (int i = 0; i < wRegistros.Count(); ++i) prNotas.Obtem(wRegistros.Chave(i)) = std::move(wRegistros.Item(i));
}

namespace uObjNFSeImport_Infisc_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Infisc>(), true);
}  // namespace uObjNFSeImport_Infisc_

}  // namespace escrita
