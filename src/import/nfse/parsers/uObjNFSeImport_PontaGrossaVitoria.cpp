#include "import/nfse/parsers/uObjNFSeImport_PontaGrossaVitoria.h"
#include "platform/kvt/Numeric_KVT.h"

#include <vector>

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_PontaGrossaVitoria_ {

std::string TxtPG(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
TXMLX_Node* FilhoPG(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }

// The dates of the Vitória file: DDMMAAAA or DD/MM/AAAA.
constexpr TFormaData cDataVitoria = fdQualquer;

// The difference between the accounting value and the base: exempt or other, and the reduction.
void Concilia(TNF_SERV& n, bool prIsentas) {
  if (n.wBaseISSQN == n.wVlrContabil) return;
  const Currency d = n.wVlrContabil - n.wBaseISSQN;
  (prIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
  if (!n.wVlrContabil.IsZero()) n.wReducISSQN = d * Currency(100) / n.wVlrContabil;
}

}  // namespace uObjNFSeImport_PontaGrossaVitoria_

using namespace uObjNFSeImport_PontaGrossaVitoria_;

// ---- Ponta Grossa

TObjNFSEImport_PontaGrossaPR::TObjNFSEImport_PontaGrossaPR(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXML = "Nfse";
  FFormatoImp = tfXML;
}

void TObjNFSEImport_PontaGrossaPR::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas,
                                                    TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  TXMLX_Node* inf = n->TagNameUpper() == "INFNFSE" ? n : FilhoPG(n, "InfNfse");
  if (!inf) return;
  // An amount: blank 0; a text that does not convert refuses the note.
  auto Num = [](const TXMLX_Node* x, const char* prNome) {
    const std::string w = TxtPG(x, prNome);
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  TXMLX_Node* decl = FilhoPG(FilhoPG(inf, "DeclaracaoPrestacaoServico"), "InfDeclaracaoPrestacaoServico");
  FNotaAtual = TxtPG(inf, "Numero");
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV r;
  r.wNrDocInicial = r.wNrDocFinal = TxtPG(inf, "Numero");
  r.wDtEmissao = LeDataCampo("DataEmissao", TxtPG(inf, "DataEmissao"), fdAnoMesDia);
  r.wESpecie = "NFS-e";
  r.wCondicao = "V";
  r.wTipoObs = "F";
  r.wCFOP = "5.124-999";
  r.wCodCidNota = "0";
  r.wValidacao = "2";
  r.wSitDocumento = "N";
  r.wSitucaoSped = "00";
  r.wChaveNFSe = TxtPG(inf, "CodigoVerificacao");
  r.wProduto = FProduto;
  r.wModDocumento = "1";
  r.wTipoRecolhimento = "A";
  r.wTipoNat = "1";
  TXMLX_Node* vn = FilhoPG(inf, "ValoresNfse");
  r.wVlrPISRet = Num(vn, "ValorPis");
  r.wVlrCofinsRet = Num(vn, "ValorCofins");
  r.wVlrINSS = Num(vn, "ValorInss");
  r.wValorIRRF = Num(vn, "ValorIr");
  r.wVlrCSLLRet = Num(vn, "ValorCsll");
  for (Currency* c : {&r.wReducISSQN, &r.wVlrIsentas, &r.wVlrOutras, &r.wVlrContabil, &r.wVlrDeducoes, &r.wValorISSQN,
                      &r.wBaseISSQN, &r.wVlrISSRet, &r.wVlrAcresIR, &r.wVlrMateriais, &r.wVlrSubEmpreitada,
                      &r.wVlrLocacao, &r.wVlrPIS_LR, &r.wVlrCofins_LR})
    *c = Currency();
  if (TXMLX_Node* id = FilhoPG(FilhoPG(decl, "Rps"), "IdentificacaoRps")) r.wSerie = TxtPG(id, "Serie");
  if (r.wSerie.empty()) r.wSerie = FSerie;

  // The services summed; the rate of the first, or 0 when the services' rates differ.
  if (TXMLX_Node* l = FilhoPG(decl, "ListaServicos")) {
    int i = 0;
    for (TXMLX_Node* s : l->Children()) {
      const int wPosicao = i++;
      r.wCodAtvSer.clear();
      TXMLX_Node* v = FilhoPG(s, "Valores");
      if (!v) continue;
      if (StrToIntDef(TxtPG(s, "IssRetido"), 0) == 2) {
        r.wTipoLancISSQN = "A";
      } else {
        r.wTipoLancISSQN = "R";
        r.wVlrISSRet += Num(v, "ValorIss");
      }
      r.wVlrContabil += Num(v, "ValorServicos");
      r.wVlrDeducoes += Num(v, "ValorDeducoes");
      r.wValorISSQN += Num(v, "ValorIss");
      r.wBaseISSQN += Num(v, "BaseCalculo");
      const Currency a = Num(v, "Aliquota");
      if (wPosicao == 0)
        r.wAliqISSQN = a;
      else if (r.wAliqISSQN != a)
        r.wAliqISSQN = Currency();
      if (r.wVlrDeducoes.IsZero() && r.wValorISSQN.IsZero()) r.wTipoNat = "3";
    }
  }
  if (r.wBaseISSQN.IsZero() && r.wValorISSQN > Currency() && r.wAliqISSQN > Currency())
    r.wBaseISSQN = r.wValorISSQN * Currency(100) / r.wAliqISSQN;
  Concilia(r, FLancarIsentas);

  TXMLX_Node* wCanc = FilhoPG(n, "NFSECANCELAMENTO");
  if (wCanc || (FZerarCanc && n->TagNameUpper() == "NFSECANCELAMENTO")) {
    TXMLX_Node* conf = FilhoPG(n, "Confirmacao");
    if (!conf) conf = FilhoPG(wCanc, "Confirmacao");
    TXMLX_Node* ped = FilhoPG(FilhoPG(conf, "Pedido"), "InfPedidoCancelamento");
    if (!conf || !ped) {  // the note as read so far, without kind or parties
      prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(r);
      return;
    }
    if (FilhoPG(ped, "IdentificacaoNfse")) {
      r.wSitucaoSped = "02";
      for (Currency* c : {&r.wVlrContabil, &r.wVlrDeducoes, &r.wVlrISSRet, &r.wVlrINSS, &r.wValorIRRF, &r.wVlrPISRet,
                          &r.wVlrCofinsRet, &r.wVlrCSLLRet, &r.wValorISSQN, &r.wBaseISSQN, &r.wAliqISSQN,
                          &r.wReducISSQN, &r.wVlrIsentas, &r.wVlrOutras, &r.wVlrAcresIR, &r.wVlrMateriais,
                          &r.wVlrSubEmpreitada, &r.wVlrLocacao})
        *c = Currency();
      r.wTributacaoNF2 = r.wInscMunicipio = r.wCFOP_StaMaria = "0";
      r.wSituacaoISS = "C";
    }
  }

  // The side: received when the provider is not the company (no company check: any file is read).
  TXMLX_Node* prest = FilhoPG(decl, "Prestador");
  TXMLX_Node* tom = FilhoPG(decl, "TomadorServico");
  std::string wTipo, wCNPJ;
  if (TXMLX_Node* d = FilhoPG(prest, "CpfCnpj")) {
    wCNPJ = TxtPG(d, "Cnpj");
    if (wCNPJ.empty()) wCNPJ = TxtPG(d, "Cpf");
    if (wCNPJ != FCNPJEmpresa) {
      wTipo = "R";
      if (TXMLX_Node* e = FilhoPG(inf, "EnderecoPrestadorServico")) r.wUFNota = TxtPG(e, "Uf");
    } else {
      wTipo = "E";
    }
  }
  if (wTipo == "E") {
    if (TXMLX_Node* d = FilhoPG(FilhoPG(tom, "IdentificacaoTomador"), "CpfCnpj")) {
      wCNPJ = TxtPG(d, "Cnpj");
      if (wCNPJ.empty()) wCNPJ = TxtPG(d, "Cpf");
    }
    if (TXMLX_Node* e = FilhoPG(tom, "Endereco")) r.wUFNota = TxtPG(e, "Uf");
  }
  r.wTipoLancSP = wTipo;
  if (wTipo == "E") {
    r.wFornecedor = FCNPJEmpresa;
    r.wIdCliente = wCNPJ;
  } else {
    r.wFornecedor = wCNPJ;
    r.wIdCliente = FCNPJEmpresa;
  }
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(r);
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wCNPJ);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  const bool wEmitida = wTipo == "E";
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  TXMLX_Node* g = wEmitida ? tom : prest;
  p.bdCNPJCPF = wCNPJ;
  p.bdTIPOPESSOA = Length(wCNPJ) == 14 ? 0 : 1;
  if (!g) return;
  p.bdNOME = RemoveAcentos(TxtPG(g, "RazaoSocial"));
  if (p.bdNOME.empty()) p.bdNOME = RemoveAcentos(TxtPG(g, "NomeFantasia"));
  p.bdAPELIDO = p.bdCONTA = p.bdNOME;
  TXMLX_Node* ep = FilhoPG(inf, "EnderecoPrestadorServico");
  if (p.bdEHFORNECEDOR && ep) {
    p.bdENDERECO = TxtPG(ep, "Rua");
    p.bdCEP = TxtPG(ep, "Cep");
    p.bdBAIRRO = TxtPG(ep, "Bairro");
    p.bdUF = TxtPG(ep, "Uf");
    p.bdIE = "ISENTO";
  } else if (TXMLX_Node* e = FilhoPG(g, "Endereco")) {
    p.bdENDERECO = TxtPG(e, "Endereco") + "," + TxtPG(e, "Numero");
    p.bdCEP = TxtPG(e, "Cep");
    p.bdBAIRRO = TxtPG(e, "Bairro");
    p.bdUF = TxtPG(e, "Uf");
    p.bdIE = "ISENTO";
  }
  if (TXMLX_Node* c = FilhoPG(g, "Contato")) {
    p.bdFONE = TxtPG(c, "Telefone");
    p.bdEMAIL = TxtPG(c, "Email");
  }
  p.CompletaCom(wAnterior);
}

// ---- Vitória

TObjNFSEImport_VitoriaES::TObjNFSEImport_VitoriaES(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfTXT;
}

void TObjNFSEImport_VitoriaES::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                            TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSEImport_VitoriaES::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (prLinha.rfind("T2", 0) != 0) return;
  ++FNotasNoArquivo;
  const std::vector<std::string> f = TString_KVT::Split(prLinha, '|');
  auto F = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
  // An empty amount reads 0; a text that does not convert refuses the line.
  auto V = [&](const char* prNome, size_t i) {
    const std::string w = Trim(F(i));
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  FNotaAtual = Trim(F(2));
  TNF_SERV n;
  n.wNumAIDF = n.wAnoAIDF = 0;
  n.wNrDocInicial = n.wNrDocFinal = F(2);
  // The date of the service, else the note's date.
  n.wDtEmissao = LeDataOpcionalCampo("data do serviço", F(24), cDataVitoria);
  if (n.wDtEmissao.empty()) n.wDtEmissao = LeDataCampo("data de emissão", F(3), cDataVitoria);
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wCodCidNota = "0";
  n.wTipoLancSP = "E";
  n.wCodAtvSer = FCodATV;
  n.wChaveNFSe = F(22);
  n.wTipDocPOA = "0";
  n.wProduto = FProduto;
  const bool wCancelada = !LeDataOpcionalCampo("data de cancelamento", F(4), cDataVitoria).empty();
  n.wSITDOCSPED = wCancelada ? 2 : 0;
  n.wSitDocumento = wCancelada ? "1" : "0";
  if (!(wCancelada && FZerarCanc)) {
    n.wVlrContabil = V("valor do serviço", 14);
    n.wVlrDeducoes = V("deduções", 19);
    n.wVlrISSRet = V("ISS retido", 15);
    n.wBaseISSQN = V("base do ISS", 20);
    if (!n.wBaseISSQN.IsZero()) {
      if (FOnBuscaAliquotaISS) n.wAliqISSQN = FOnBuscaAliquotaISS(FCodATV, n.wDtEmissao);
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
    }
    Concilia(n, FLancarIsentas);
  }
  // Every note is the company's own: it is the provider.
  n.wFornecedor = FCNPJEmpresa;
  const bool wTomador = !Trim(F(6)).empty();
  if (wTomador) {
    n.wUFNota = Trim(F(11));
    n.wIdCliente = Trim(F(7));
  } else {
    n.wUFNota = FCliDiversosUF;
    n.wIdCliente = FCliDiversosCNPJ;
  }
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
  if (!wTomador || prPessoas.Busca(Trim(F(7)))) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(Trim(F(7)));
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdCNPJCPF = Trim(F(7));
  p.bdTIPOPESSOA = StringReplace(F(6), "\"", "", {rfReplaceAll}) == "CNPJ" ? 0 : 1;
  p.bdNOME = p.bdAPELIDO = p.bdCONTA = F(5);
  p.bdENDERECO = F(9);
  p.bdCEP = F(12);
  p.bdNOMCID = F(10);
  p.bdUF = F(11);
  p.bdIE = "ISENTO";
  p.bdEMAIL = F(13);
  p.bdIM = F(8);
}

}  // namespace escrita
