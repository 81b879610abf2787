#include <filesystem>
#include <string_view>

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Equiplano_ {
// How the layout writes its amounts: "1234.56" or "1.234,56"; a service's value and deduction of
// digits alone are hundredths ("10000" is 100,00). A rate as a percentage, a whole number of 100 or
// more in hundredths.
constexpr TFormaNumero cNumeroEquiplano = cNumeroQualquerMilhar;
constexpr TFormaNumero cNumeroEquiplanoServico{.Decimal = mdQualquer, .Milhar = true, .CentavosSemMarca = 2};
}  // namespace uObjNFSeImport_Equiplano_
using uObjNFSeImport_Equiplano_::cNumeroEquiplano;
using uObjNFSeImport_Equiplano_::cNumeroEquiplanoServico;

bool TObjNFSeImport_Equiplano::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"nrdocumento", "nmprestador", "nrnfs", "dtemissaonfs", "cdautenticacao"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

std::vector<std::string> TObjNFSeImport_Equiplano::Entradas() {
  std::error_code e;
  if (FListArqs && FListArqs->empty() && !FCaminho.empty() && std::filesystem::is_regular_file(FCaminho, e))
    FListArqs->push_back({FCaminho, 0});
  return EntradasLeitura();
}

bool TObjNFSeImport_Equiplano::fValidaArquivo() {
  const std::string wEmpresa = FCNPJEmpresa;
  bool wOK = true;
  for (const std::string& wEntrada : Entradas()) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
      wOK = false;
      continue;
    }
    // The file is the company's when any of its notes names it as provider or taker.
    auto Cita = [&](const std::string& prAbre, const std::string& prFecha) {
      const std::string_view t(wTexto);
      for (size_t i = t.find(prAbre); i != std::string_view::npos; i = t.find(prAbre, i + prAbre.size())) {
        const size_t f = t.find(prFecha, i + prAbre.size());
        if (f == std::string_view::npos) return false;
        if (t.substr(i, f - i).find(wEmpresa) != std::string_view::npos) return true;
      }
      return false;
    };
    if (wEmpresa.empty() ||
        (!Cita("<prestadorServico>", "</prestadorServico>") && !Cita("<tomadorServico>", "</tomadorServico>"))) {
      AddArquivoOutraEmpresa(wEntrada);
      wOK = false;
    }
  }
  return wOK;
}

void TObjNFSeImport_Equiplano::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                            TListaNotasNFSe& /*prCanceladas*/) {
  LeDocumentos(Entradas(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    std::vector<TXMLX_Node*> wNotas;
    if (SameText(prDoc.FNode->NomeQualificado(), "nfs")) wNotas.push_back(prDoc.FNode);
    pListaNodes(prDoc.FNode, "nfs", wNotas);
    FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
    for (size_t i = 0; i < wNotas.size(); ++i)
      LeNota(static_cast<int>(i), [&] { pAdicionaNota(wNotas[i], prNotas, prPessoas); });
  });
}

void TObjNFSeImport_Equiplano::pAdicionaNota(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* P = fCataNode(N, "prestadorServico");
  const TXMLX_Node* T = fCataNode(N, "tomadorServico");
  const TXMLX_Node* S = fCataNode(N, "servicos");
  if (!P || !T || !S) return;
  FNotaAtual = fStringXML(N, "nrNfs");
  const std::string wPrestador = fStringXML_NSFE(P, "nrDocumento"), wTomador = fStringXML_NSFE(T, "nrDocumento");
  const TTipoNota wLado = LadoDaEmpresa(wPrestador, wTomador);
  if (wLado == tnNaoPertence) return;
  const bool wEmitida = wLado == tnEmitida;
  const std::string wDirecao = wEmitida ? "E" : "R";
  const TXMLX_Node* O = wEmitida ? T : P;
  const std::string wOutro = wEmitida ? wTomador : wPrestador;
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p) {
    p = &prPessoas.Obtem(wOutro);
    p->bdEHCLIENTE = wEmitida;
    p->bdEHFORNECEDOR = !wEmitida;
    const std::string wUF = fStringXML(O, "nmUf");
    p->bdTIPOPESSOA = wUF == "EX" ? 2 : (Length(wOutro) == 11 ? 1 : 0);
    p->bdCNPJCPF = wOutro;
    p->bdNOME = fStringXML(O, wEmitida ? "nmTomador" : "nmPrestador");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdIE = "ISENTO";
    const std::string wIBGE = Trim(fStringXML(O, "cdIbge"));
    p->bdCODCID = wIBGE.empty() ? "0" : (Length(wIBGE) < 7 ? fDigitoValidadorIBGE(wIBGE) : wIBGE);
    p->bdNOMCID = fStringXML(O, "nmCidade");
    p->bdUF = FOnBuscaUF ? FOnBuscaUF(wUF) : wUF;
    p->bdENDERECO = fStringXML(O, "dsEndereco") + "," + fStringXML(O, "nrEndereco");
    p->bdCEP = fStringXML(O, "nrCep");
    p->bdBAIRRO = fStringXML(O, "nmBairro");
  }

  std::string wCidadePrestador = p->bdCODCID, wUFPrestador = FOnBuscaUF ? FOnBuscaUF(p->bdUF) : p->bdUF;
  if (wEmitida) {
    const std::string wIBGE = Trim(fStringXML(P, "cdIbge")), wUF = Trim(fStringXML(P, "nmUf"));
    // A provider without its city is the company, of the company's city.
    wCidadePrestador = !wIBGE.empty() ? (Length(wIBGE) < 7 ? fDigitoValidadorIBGE(wIBGE) : wIBGE)
                       : FCodIBGE > 0 ? std::to_string(FCodIBGE)
                                      : std::string();
    // A taker abroad ("EX") keeps the note's state: the service is exported.
    const std::string wUFNota = fStringXML(O, "nmUf") == "EX" ? std::string("EX") : !wUF.empty() ? wUF : FUFEmpresa;
    wUFPrestador = FOnBuscaUF ? FOnBuscaUF(wUFNota) : wUFNota;
  }
  const bool wCancelada = fStringXML(N, "isNfsCancelada") != "Não";
  const Currency wAliquota = fAliquotaElementoNFSe(fCataNode(S, "servico"), "vlAliquota", cNumeroEquiplano, faCentesimosFracaoOuPercentual, beNomeCompleto);
  // Each record read whole into its own note before any is kept: a value that does not read leaves
  // nothing of the note; a note read again (another file of the run) is read afresh, never added to.
  // Keyed by the provider: two providers' note 10 are two notes.
  std::vector<std::pair<std::string, TNF_SERV>> wRegistros;
  int i = 0;
  for (TXMLX_Node* I : S->Children()) {
    const std::string wServico = fStringXML(I, "nrServico");
    TNF_SERV n;
    n.wIdCliente = wTomador;
    n.wFornecedor = wPrestador;
    // The service is of the provider's city (the city whose system issued the note): the company's
    // for a note it issued, the other party's for one it took.
    n.wCodCidNota = wCidadePrestador;
    n.wUFNota = wUFPrestador;
    n.wTipoLancSP = wDirecao;
    n.wESpecie = "NFS-e";
    n.wCondicao = "V";
    n.wTipoObs = "F";
    n.wProduto = FProduto;
    n.wDtEmissao = n.wDtExecucaoServ = LeDataCampo("dtEmissaoNfs", fStringXML(N, "dtEmissaoNfs"), fdAnoMesDia);
    if (n.wSerie.empty()) n.wSerie = FSerie;
    n.wChaveNFSe = fStringXML(N, "cdAutenticacao");
    n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
    n.wSitucaoSped = wCancelada ? "02" : "00";
    n.wSitTrib = wCancelada ? "C" : "N";
    n.wTipoNFGISS = wCancelada ? "2" : "1";
    n.wCodAtvUnico = fTrataCodAtv(wServico, tmXX_XX, false);
    if (FZerarCanc && wCancelada) {
      for (Currency* c : {&n.wVlrContabil, &n.wBaseISSQN, &n.wAliqISSQN, &n.wValorISSQN, &n.wValorIRRF, &n.wVlrINSS,
                          &n.wVlrPISRet, &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wVlrDeducoes, &n.wVlrISSRet})
        *c = Currency();
    } else {
      n.wVlrContabil = fValorElementoNFSe(I, "vlServico", cNumeroEquiplanoServico, beNomeCompleto);
      n.wVlrDeducoes = fValorElementoNFSe(I, "vlDeducao", cNumeroEquiplanoServico, beNomeCompleto);
      n.wBaseISSQN = n.wVlrContabil - n.wVlrDeducoes;
      // Each service at its own rate; one that gives none at the note's first.
      n.wAliqISSQN = !Trim(fStringXML(I, "vlAliquota")).empty()
                         ? fAliquotaElementoNFSe(I, "vlAliquota", cNumeroEquiplano, faCentesimosFracaoOuPercentual,
                                                 beNomeCompleto)
                         : wAliquota;
      n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
      // The note's ISS value and withholdings are the note's, on its first record only.
      if (i == 0) {
        n.wValorISSQN = fValorElementoNFSe(N, "vlImposto", cNumeroEquiplano, beNomeCompleto);
        n.wValorIRRF = fValorElementoNFSe(N, "vlIrpj", cNumeroEquiplano, beNomeCompleto);
        n.wVlrINSS = fValorElementoNFSe(N, "vlInss", cNumeroEquiplano, beNomeCompleto);
        n.wVlrPISRet = fValorElementoNFSe(N, "vlPis", cNumeroEquiplano, beNomeCompleto);
        n.wVlrCofinsRet = fValorElementoNFSe(N, "vlCofins", cNumeroEquiplano, beNomeCompleto);
        n.wVlrCSLLRet = fValorElementoNFSe(N, "vlCsll", cNumeroEquiplano, beNomeCompleto);
        if (fStringXML(N, "isIssRetido") != "Não") n.wVlrISSRet = n.wValorISSQN;
      }
    }
    wRegistros.emplace_back(SoNumeros(wPrestador) + "_" + FNotaAtual + "-" + wServico + "-" + std::to_string(i), std::move(n));
    ++i;
  }
  // A note of several services: each service's ISS is its base at its rate, the first taking what
  // the note's ISS holds beyond the others' (the note's ISS stays as the file gives it); withheld,
  // each its own.
  if (wRegistros.size() > 1 && !(FZerarCanc && wCancelada)) {
    TNF_SERV& wPrimeira = wRegistros.front().second;
    const bool wRetido = wPrimeira.wVlrISSRet != Currency();
    Currency wOutros;
    for (size_t k = 1; k < wRegistros.size(); ++k) {
      TNF_SERV& n = wRegistros[k].second;
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
      if (wRetido) n.wVlrISSRet = n.wValorISSQN;
      wOutros += n.wValorISSQN;
    }
    wPrimeira.wValorISSQN -= wOutros;
    if (wRetido) wPrimeira.wVlrISSRet = wPrimeira.wValorISSQN;
  }
  for (auto& [wChave, n] : wRegistros) prNotas.Obtem(wChave) = std::move(n);
}

namespace uObjNFSeImport_Equiplano_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Equiplano>(), true);
}  // namespace uObjNFSeImport_Equiplano_

}  // namespace escrita
