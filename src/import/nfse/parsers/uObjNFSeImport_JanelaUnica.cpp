#include "import/nfse/parsers/uObjNFSeImport_JanelaUnica.h"

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_JanelaUnica_ {

std::string TextoJU(const TXMLX_Node* n, const char* prNome) {
  return n ? n->GetFirstNodeValueByName_Str(prNome) : std::string();
}

// The first of the names found in the first of the party's groups that holds any of them.
TXMLX_Node* BuscaParteJU(TXMLX_Node* N, bool prTomador, std::initializer_list<const char*> prNomes) {
  const std::initializer_list<const char*> wTomador = {"DadosTomador"};
  const std::initializer_list<const char*> wPrestador = {"DadosPrestador", "Prestador"};
  for (const char* g : prTomador ? wTomador : wPrestador) {
    TXMLX_Node* wGrupo = N->GetFirstNodeName(g);
    if (!wGrupo) continue;
    for (const char* n : prNomes)
      if (TXMLX_Node* e = wGrupo->GetFirstNodeName(n)) return e;
  }
  return nullptr;
}

std::string CpfCnpjJU(TXMLX_Node* N, bool prTomador) {
  TXMLX_Node* c = BuscaParteJU(N, prTomador, {"CpfCnpj"});
  if (!c) return {};
  std::string w = c->GetFirstNodeValueByName_Str("Cnpj");
  if (Trim(w).empty()) w = c->GetFirstNodeValueByName_Str("Cpf");
  return Trim(w);
}

}  // namespace uObjNFSeImport_JanelaUnica_

using namespace uObjNFSeImport_JanelaUnica_;

TObjNFSeImport_JanelaUnica::TObjNFSeImport_JanelaUnica(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "InfNfse";
  FNodeXMLPai = "Nfse";
}

void TObjNFSeImport_JanelaUnica::SetTagDataNF(const std::string& prValor) {
  wTagData = StrToIntDef(Trim(prValor), 0) == 0 ? "DataEmissao" : "Competencia";
}

bool TObjNFSeImport_JanelaUnica::fReconheceArquivo(std::string_view t) {
  if (t.find("janelaunica") != std::string_view::npos) return true;
  for (const char* s : {"statusnfse", "competencia", "codigoverificacao", "dataemissaonfse", "valoresnfse"})
    if (t.find(s) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_JanelaUnica::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                  TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const std::string wPrestador = CpfCnpjJU(N, false);
  if (wPrestador.empty()) return;
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  const std::string wTomador = CpfCnpjJU(N, true);
  const std::string wOutro = wEmitida ? wTomador : wPrestador;
  TXMLX_Node* wInf = N->GetFirstNodeName("InfNfse");
  std::string wNumero = TextoJU(wInf, "numeronfse");
  if (wNumero.empty()) wNumero = TextoJU(wInf, "Numero");
  FNotaAtual = wNumero;
  TXMLX_Node* wValores = wInf ? wInf->GetFirstNodeName("ValoresNfse") : nullptr;
  TXMLX_Node* wDecl = N->GetFirstNodeName("ValoresDeclaracaoServico");
  TXMLX_Node* wServico = N->GetFirstNodeName("DadosServico");
  auto Num = [](const TXMLX_Node* n, const char* prNome) { return LeValorCampo(prNome, TextoJU(n, prNome), cNumeroQualquer); };

  // The note filled aside: a note whose amount does not convert adds nothing.
  TNF_SERV w;
  w.wTipoLancSP = wEmitida ? "E" : "R";
  // Both sides: the taker's document and the provider's.
  w.wIdCliente = wEmitida ? wTomador : FCNPJEmpresa;
  w.wFornecedor = wEmitida ? FCNPJEmpresa : wPrestador;
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wChaveNFSe = TextoJU(wInf, "CodigoVerificacao");
  w.wDtCompetencia = LeDataOpcionalCampo("competencia", TextoJU(wInf, "competencia"), fdAnoMesDia);
  std::string wData = wTagData.empty() ? std::string() : TextoJU(wInf, wTagData.c_str());
  if (wData.empty()) wData = TextoJU(wInf, wTagData == "DataEmissao" ? "dataemissaonfse" : "competencia");
  w.wDtEmissao = LeDataCampo(wTagData.empty() ? "DataEmissao" : wTagData.c_str(), wData, fdAnoMesDia);
  w.wBaseISSQN = Num(wValores, "basecalculo");
  w.wAliqISSQN = Num(wValores, "Aliquota");
  w.wValorISSQN = Num(wValores, "valoriss");
  if (UpperCase(Trim(N->GetFirstNodeValueByName_Str("issretido"))) == "SIM") w.wVlrISSRet = w.wValorISSQN;
  w.wCodAtv = TextoJU(wServico, "codigocnae");
  w.wVlrContabil = Num(wDecl, "valorservicos");
  w.wVlrINSS = Num(wDecl, "valorinss");
  w.wValorIRRF = Num(wDecl, "valorir");
  w.wVlrPISRet = Num(wDecl, "valorpis");
  w.wVlrCofinsRet = Num(wDecl, "valorcofins");
  w.wVlrCSLLRet = Num(wDecl, "valorcsll");
  w.wVlrDeducoes = Num(wDecl, "valordeducoes");
  w.wProduto = FProduto;
  w.wSerie = Serie;
  w.wESpecie = Especie;
  w.wCFOP = "5.124-999";
  w.wTipoObs = "F";
  w.wCondicao = "V";
  if (UpperCase(Trim(TextoJU(wInf, "StatusNfse"))) == "ZERADA") w.pCancelaNFSe();

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p) {
    p = &prPessoas.Obtem(wOutro);
    p->bdCNPJCPF = wOutro;
    p->bdIE = "ISENTO";
    auto T = [&](std::initializer_list<const char*> prNomes) {
      TXMLX_Node* e = BuscaParteJU(N, wEmitida, prNomes);
      return e ? e->FValue : std::string();
    };
    p->bdIM = T({"inscricaomunicipal"});
    p->bdNOME = T({"nomefantasia"});
    if (p->bdNOME.empty()) p->bdNOME = T({"razaosocial"});
    if (TXMLX_Node* e = BuscaParteJU(N, wEmitida, {"Endereco"})) {
      p->bdBAIRRO = TextoJU(e, "bairro");
      p->bdCEP = TextoJU(e, "cep");
      p->bdCODCID = TextoJU(e, "codigomunicipio");
      p->bdENDERECO = TextoJU(e, "endereco") + ", " + TextoJU(e, "numero");
      p->bdUF = TextoJU(e, "uf");
      p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    }
  }
  p->bdEHCLIENTE = wEmitida;
  p->bdEHFORNECEDOR = !wEmitida;
  if (ObterCidadeNota) {
    w.wCodCidNota = TextoJU(wServico, "CodigoMunicipio");
    w.wUFNota = fRetornaUFPorCodIBGE(Copy(w.wCodCidNota, 1, 2));
  } else {
    w.wCodCidNota = p->bdCODCID;
    w.wUFNota = p->bdUF;
  }
  prNotas.Obtem(wNumero + "_" + wPrestador) = std::move(w);
}

namespace uObjNFSeImport_JanelaUnica_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_JanelaUnica>(), true);
}  // namespace uObjNFSeImport_JanelaUnica_

}  // namespace escrita
