#include "import/nfse/parsers/uObjNFSeImport_Thema.h"

#include "import/nfse/parsers/uObjNFSeImport_AbrasfDocumento.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Thema_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroThema = cNumeroQualquer;
}  // namespace uObjNFSeImport_Thema_
using uObjNFSeImport_Thema_::cNumeroThema;

namespace uObjNFSeImport_Thema_ {

std::string TxtThema(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
// Amounts as the export writes them ("1000.00"); a text that is no number refuses the note.
Currency ValorThema(const TXMLX_Node* n, std::string_view prNome) {
  return LeValorCampo(prNome, TxtThema(n, prNome), cNumeroThema);
}
// A date element of the note, written year first ("2024-03-05 09:00:00"); "" when absent.
std::string DataThema(const TXMLX_Node* n, std::string_view prNome) {
  return LeDataOpcionalCampo(prNome, TxtThema(n, prNome), fdAnoMesDia);
}
// The elements of that name in the document, the root included (names as written).
std::vector<TXMLX_Node*> ElementosThema(TXMLX_Doc& prDoc, std::string_view prNome) {
  std::vector<TXMLX_Node*> w;
  if (SameText(prDoc.FNode->NomeQualificado(), prNome)) w.push_back(prDoc.FNode);
  pListaNodes(prDoc.FNode, prNome, w);
  return w;
}

const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Thema>(), true);

}  // namespace uObjNFSeImport_Thema_

using namespace uObjNFSeImport_Thema_;

TObjNFSEImport_Thema::TObjNFSEImport_Thema(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  // The file's numbers are kept, as the layout's manager asks: a run without the manager (the
  // automatic importer) stores the numbers the manager stores.
  FManterNRDocOriginal = true;
  wComplementoAbrasf = [this](TXMLX_Node* n, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                              TListaNotasNFSe& prCanceladas, TNF_SERV& prNota) {
    pComplementoAbrasf(n, prNotas, prNota, prCanceladas, prPessoas);
  };
}

void TObjNFSEImport_Thema::SetTagDataNF(const std::string& prValor) {
  int v = 0;
  wTagData = TryStrToInt(Trim(prValor), v) && v != 0 ? "Competencia" : "DataEmissao";
}

bool TObjNFSEImport_Thema::fReconheceArquivo(std::string_view t) {
  auto Tem = [&](std::string_view s) { return t.find(s) != std::string_view::npos; };
  return Tem("razaosocialtomador") && Tem("municipioprestacaoservico") && Tem("numeronota") && Tem("serienota") &&
         (Tem("dataemissaorps") || Tem("dataemissao")) && Tem("valorliquidonfse") && Tem("valorbruto");
}

void TObjNFSEImport_Thema::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  int wChave = 0;  // over the whole run, handed to the Abrasf reader
  LoopDocumentosProprio([&](TXMLX_Doc& prDoc, const std::string& prEntrada) {
    std::vector<TXMLX_Node*> wNotas = ElementosThema(prDoc, "Nota");
    if (!wNotas.empty()) {
      FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
      LeNotas(wNotas, [&](TXMLX_Node* n) { pAdicionaNota(n, prNotas, prCanceladas, prPessoas); });
    } else {
      TOpcoesAbrasfDocumento o;
      o.Complemento = wComplementoAbrasf;
      o.CNPJEmpresa = SoNumeros(FCNPJEmpresa);
      o.Serie = FSerie;
      o.Produto = FProduto;
      o.ManterNRDocOriginal = FManterNRDocOriginal;
      const std::vector<TXMLX_Node*> wComp = ElementosThema(prDoc, "CompNfse");
      FQtdNFSeArq = static_cast<int>(wComp.size()) - 1;
      LeNotas(wComp, [&](TXMLX_Node* n) { pAdicionaNotaAbrasf(*this, n, wChave, prNotas, prPessoas, prCanceladas, o); });
    }
    if (FNotasNoArquivo == 0) AddSemNotas(prEntrada);
  });
}

void TObjNFSEImport_Thema::pAdicionaNota(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                         TListaPessoasNFSe& prPessoas) {
  const std::string wDocPrest = TxtThema(N, "cpfCnpjPrestador"), wDocTom = TxtThema(N, "cpfCnpjTomador");
  // 1-3. Whose note: the company by its CNPJ (a provider matched by municipal registration alone is
  // passed over).
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocPrest, wDocTom, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wLadoEmpresa = SoNumeros(wEmitida ? wDocPrest : wDocTom);
  const std::string wOutro = wEmitida ? wDocTom : wDocPrest;
  if (wLadoEmpresa != SoNumeros(FCNPJEmpresa)) return;
  const std::string wNumero = TxtThema(N, "numeroNota");
  FNotaAtual = wNumero;

  // 4. The other party, written again when it was already in the list.
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wOutro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  const char* s = wEmitida ? "Tomador" : "Prestador";
  auto T = [&](const std::string& prCampo) { return TxtThema(N, prCampo + s); };
  // The person's own document gives its kind (a company's CNPJ, a person's CPF).
  p.bdPARTICIPANTE = wOutro;
  p.bdTIPOPESSOA = Length(SoNumeros(wOutro)) == 14 ? 0 : 1;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdCNPJCPF = wOutro;
  p.bdIE = "ISENTO";
  p.bdNOME = wEmitida ? TxtThema(N, "razaoSocialTomador") : TxtThema(N, "nome");
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdCODCID = T("cidade");
  p.bdIM = wEmitida ? TxtThema(N, "inscricaoMunicipalTomador") : TxtThema(N, "inscricao");
  p.bdENDERECO = T("endereco") + ", " + T("numeroEndereco");
  p.bdBAIRRO = T("bairro");
  p.bdCOMPLEMENTO = T("complementoEndereco");
  p.bdCEP = T("cep");
  p.bdNOMCID = T("descricaoCidade");
  p.bdUF = T("uf");
  p.bdEMAIL = T("email");
  if (wEmitida) {
    p.bdFONE = T("telefone");
    if (Length(p.bdFONE) == 8) p.bdFONE = "00" + p.bdFONE;
  }
  p.CompletaCom(wAnterior);

  // 5. The note, keyed by provider and number: two providers' note of one number stay two notes.
  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a note met again is read afresh.
  const std::string wChave = (wEmitida ? std::string() : SoNumeros(wDocPrest)) + "_" + wNumero;
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  // A 15-character number is a year and a sequence: kept as the year and the sequence's last five
  // characters, or (numbers not kept) as the sequence alone; any other number stays whole.
  if (Length(wNumero) != 15)
    n.wNrDocInicial = wNumero;
  else if (FManterNRDocOriginal)
    n.wNrDocInicial = Copy(wNumero, 1, 4) + Copy(wNumero, 11, 5);
  else
    n.wNrDocInicial = Copy(wNumero, 5);
  n.wNrDocFinal = n.wNrDocInicial;
  n.wChaveNFSe = TxtThema(N, "codigoVerificacao");
  n.wIdCliente = wEmitida ? wDocTom : wLadoEmpresa;
  n.wFornecedor = wEmitida ? wLadoEmpresa : wDocPrest;
  if (wTagData == "Competencia")
    n.wDtEmissao = DataThema(N, "dataEmissaoRps");
  else if (wTagData == "DataEmissao")
    n.wDtEmissao = DataThema(N, "dataEmissao");
  if (n.wDtEmissao.empty()) n.wDtEmissao = LeDataCampo("dataEmissao", TxtThema(N, "dataEmissao"), fdAnoMesDia);
  n.wDtCompetencia = DataThema(N, "dataEmissaoRps");
  n.wSerie = TxtThema(N, "serieNota");
  {
    std::string a = TxtThema(N, "itemListaServico");
    if (a.find('.') == std::string::npos && Length(a) > 4) a = RightStr(a, 4);
    n.wCodAtvSer = fTrataCodAtv(a, tmX_XX, true);
    n.wCodAtvUnico = fTrataCodAtv(a, tmXX_XX, true);
  }
  n.wProduto = FProduto;
  n.wSitTrib = n.wSituacaoISS = TxtThema(N, "situacaoNota");
  if (const std::string c = DataThema(N, "dataCancelamento"); !c.empty()) {
    n.wDtAnulacao = c;
    n.wSitucaoSped = "02";
    n.wTipoNFGISS = "2";
  } else {
    n.wSitucaoSped = "00";
    n.wTipoNFGISS = "1";
  }
  n.wTipoNat = SoNumeros(Copy(TxtThema(N, "naturezaOperacao"), 1, 5));
  n.wModDocumento = "01";
  n.wCodCidNota = TxtThema(N, "municipioPrestacaoServico");
  n.wUFNota = p.bdUF;
  n.wESpecie = Especie;
  n.wCondicao = FCondPag;
  n.wSitDocumento = "N";
  n.wTipoAliq = CodigoServico;

  // 6-12. Amounts; a cancelled note zeroed when the company asks for it.
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
    prNotas.Obtem(wChave) = std::move(n);
    return;
  }
  n.wVlrDesconto = ValorThema(N, "valorDescontoCondicionado");
  if (n.wVlrDesconto.IsZero()) n.wVlrDesconto = ValorThema(N, "valorDescontoIncondicionado");
  n.wVlrContabil = ValorThema(N, "valorBruto") - n.wVlrDesconto;
  n.wAliqISSQN = ValorThema(N, "aliquotaServicos");
  n.wValorISSQN = ValorThema(N, "valorIss");
  if (const Currency b = ValorThema(N, "baseDeCalculo"); b > Currency()) {
    n.wBaseISSQN = b;
  } else {
    const Currency d = RoundCurrency(n.wVlrContabil * n.wAliqISSQN / Currency(100) - n.wValorISSQN, 2);
    // A rate of 0 cannot give the base of an ISS that does not match it: the whole value is the base.
    if ((d < Currency::Parse("0.05") && d > Currency::Parse("-0.05")) || n.wAliqISSQN.IsZero())
      n.wBaseISSQN = n.wVlrContabil;
    else
      n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 4);
  }
  n.wValorIRRF = ValorThema(N, "valorIr");
  n.wVlrOutras = ValorThema(N, "outrasRetencoes");
  n.wVlrINSS = ValorThema(N, "valorInss");
  n.wVlrPISRet = ValorThema(N, "valorPis");
  n.wVlrCofinsRet = ValorThema(N, "valorCofins");
  n.wVlrCSLLRet = ValorThema(N, "valorCsll");
  if (const Currency r = ValorThema(N, "valorIssRetido"); r > Currency())
    n.wVlrISSRet = r;
  else if (n.wSitTrib == "R" || n.wTipoNat == "51")
    n.wVlrISSRet = n.wValorISSQN;
  else
    n.wVlrISSRet = Currency();
  n.wVlrDeducoes = ValorThema(N, "valorDeducao");
  if (n.wBaseISSQN > n.wVlrContabil) n.wBaseISSQN = n.wVlrContabil;
  if (n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN) {
    const Currency wDif = n.wVlrContabil - n.wBaseISSQN;
    if (FLancarIsentas)
      n.wVlrIsentas = wDif;
    else
      n.wVlrOutras = wDif;
    n.wReducISSQN = RoundCurrency(wDif * Currency(100) / n.wVlrContabil, 4);
  }
  prNotas.Obtem(wChave) = std::move(n);
}

void TObjNFSEImport_Thema::pComplementoAbrasf(TXMLX_Node* prNode, TListaNotasNFSe& /*prNotas*/, TNF_SERV& n,
                                              TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& /*prPessoas*/) {
  const TXMLX_Node* S = prNode ? prNode->GetFirstNodeName("Servico") : nullptr;
  n.wCodAtvSer = fTrataCodAtv(S ? Trim(S->GetFirstNodeValueByName_Str("ItemListaServico")) : std::string(), tmX_XX, true);
  n.wCodServ = CodigoServico;
  n.wTipoAliq = prNode ? Trim(prNode->GetFirstNodeValueByName_Str("NaturezaOperacao")) : std::string();
  n.wSituacaoISS = "A";
  n.wModDocumento = "01";
  n.wSitucaoSped = "00";
  n.wProduto = FProduto;
  n.wCondicao = FCondPag;
  n.wSitDocumento = "N";
}

}  // namespace escrita
