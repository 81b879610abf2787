#include "import/nfse/parsers/uObjNFSeImport_Barueri.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/uMensagensNFSe.h"

#include "import/nfse/parsers/uObjNFSeImport_PorEntrada.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Barueri_ {

constexpr const char* cNamespaceBarueri = "http://www.barueri.sp.gov.br/nfe";

// An entry is text when its name has ".TXT" (any case); a delivered content when it does not open
// an XML document.
bool EntradaTextoBarueri(const std::string& prEntrada, bool prConteudo) {
  if (!prConteudo) return UpperCase(prEntrada).find(".TXT") != std::string::npos;
  const size_t i = prEntrada.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return i == std::string::npos || prEntrada[i] != '<';
}

// A field of a text line: from 1, trimmed.
std::string CampoBarueri(const std::string& prLinha, int prPos, int prTam) { return Trim(Copy(prLinha, prPos, prTam)); }

// The amounts of the text file: digits with two implied decimals (12345 is 123,45); blank is 0.
constexpr TFormaNumero cNumeroTextoBarueri{mdVirgula, false, 2};
// The amounts of the XML file: "1.234,56" and "1234.56"; blank is 0.
constexpr TFormaNumero cNumeroXMLBarueri = cNumeroQualquerMilhar;

// The nine characters of a service code written c1c2.c3c4.c5c6.c7.c8-c9.
std::string CodigoUnicoBarueri(const std::string& c) {
  if (c.empty()) return {};
  return Copy(c, 1, 2) + "." + Copy(c, 3, 2) + "." + Copy(c, 5, 2) + "." + Copy(c, 7, 1) + "." + Copy(c, 8, 1) + "-" +
         Copy(c, 9, 1);
}

// The registrations of a header and of the company are the same: as written (trimmed, upper
// case), or by their digits when both are numbers of the same value.
bool MesmaInscricaoBarueri(const std::string& prArquivo, const std::string& prEmpresa) {
  const std::string a = UpperCase(Trim(prArquivo)), e = UpperCase(Trim(prEmpresa));
  if (a == e) return true;
  const std::string da = SoNumeros(a), de = SoNumeros(e);
  return !da.empty() && !de.empty() && StrToInt64Def(Copy(da, 1, 18), -1) == StrToInt64Def(Copy(de, 1, 18), -2);
}

void ZeraValoresBarueri(TNF_SERV& n) {
  for (Currency* v : {&n.wVlrContabil, &n.wBaseISSQN, &n.wAliqISSQN, &n.wValorISSQN, &n.wValorIRRF, &n.wVlrINSS,
                      &n.wVlrPISRet, &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wVlrDeducoes, &n.wVlrISSRet})
    *v = Currency();
}

bool CanceladaBarueri(const TNF_SERV& n) { return UpperCase(n.wSitDocumento) == "C"; }

// A group a note must have: refuses the note naming it when missing.
const TXMLX_Node* GrupoBarueri(const TXMLX_Node* prPai, const char* prNome) {
  const TXMLX_Node* g = prPai ? prPai->GetChildByName(prNome) : nullptr;
  if (!g) throw ECampoNFSe(prNome, "", std::string("Grupo ") + prNome + " ausente na nota");
  return g;
}

// The party's "Cnpj", or its "Cpf" when it has no CNPJ.
std::string DocumentoBarueri(const TXMLX_Node* prCpfCnpj) {
  const std::string w = TextoFilhoXML(prCpfCnpj, "Cnpj");
  return w.empty() ? TextoFilhoXML(prCpfCnpj, "Cpf") : w;
}

}  // namespace uObjNFSeImport_Barueri_

using namespace uObjNFSeImport_Barueri_;

TObjNFSEImport_Barueri::TObjNFSEImport_Barueri(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfTXT;
  FTipoServico = 0;
}

bool TObjNFSEImport_Barueri::fReconheceArquivo(std::string_view t) {
  const size_t f = t.find_first_of("\r\n");
  const std::string l(t.substr(0, f == std::string_view::npos ? t.size() : f));
  if (!l.empty() && l[0] == '1' && Copy(l, 25, 6) == "pmb002" && Length(l) == 41) return true;
  return !t.empty() && t[0] == '<' && t.find(cNamespaceBarueri) != std::string_view::npos;
}

void TObjNFSEImport_Barueri::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                          TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  // Each file in its own form, the header check of a text file for that file alone.
  LeCadaEntradaNFSe(*this, EntradasLeitura(), [&](const std::string& prEntrada) {
    FInscMunArq.clear();
    FArquivoAlheio = false;
    FChaveNFSe.clear();
    FOrdem = 1;
    FNotaRecusada = false;
    if (EntradaTextoBarueri(prEntrada, FTrazConteudoArquivo)) {
      FFormatoImp = tfTXT;
      FNodeXML.clear();
    } else {
      FFormatoImp = tfXML;
      FNodeXML = "InfNfeServPrestado";
    }
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  });
  FFormatoImp = tfTXT;
}

// ---- text file

void TObjNFSEImport_Barueri::pAdicionaNotaTXT(const std::string& L, TListaNotasNFSe& prNotas,
                                              TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const std::string wTipo = Copy(L, 1, 1);
  if (wTipo == "2") ++FNotasNoArquivo;  // notes met, whatever becomes of them
  if (FArquivoAlheio) return;  // after a header of another company
  if (wTipo == "1")
    pRegistro1(L);
  else if (wTipo == "2")
    pRegistro2(L, prNotas, prPessoas);
  else if ((wTipo == "3" || wTipo == "4") && !FNotaRecusada) {
    try {
      if (wTipo == "3")
        pRegistro3(L, prNotas);
      else
        pRegistro4(L, prNotas);
    } catch (const ECampoNFSe&) {
      // A note is stored whole or not at all: its records read so far leave the list, and the
      // rest of its lines are passed over.
      for (int i = 1; i <= FOrdem; ++i) prNotas.Remove(FChaveNFSe + std::to_string(i));
      FNotaRecusada = true;
      throw;
    }
  }
}

void TObjNFSEImport_Barueri::pRegistro1(const std::string& L) {
  if (FImportacaoClientes) return;
  FInscMunArq = UpperCase(CampoBarueri(L, 2, 7));
  if (MesmaInscricaoBarueri(FInscMunArq, FInscMun)) return;
  FArquivoAlheio = true;
  AddMensagemRecusa(MsgArquivoLidoNaoPertenceNFSe("", "\r Inscrição municipal do arquivo: '") + FInscMunArq +
                         "'.\r Inscrição municipal da empresa selecionada: '" + UpperCase(Trim(FInscMun)) + "'.");
}

void TObjNFSEImport_Barueri::pRegistro2(const std::string& L, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const std::string wSerie = CampoBarueri(L, 2, 5), wNumero = CampoBarueri(L, 7, 6);
  const std::string wTomador = TiraTodosSinais(CampoBarueri(L, 94, 14));
  FNotaAtual = wNumero;
  FOrdem = 1;
  FNotaRecusada = false;
  FChaveNFSe = wNumero + "." + wSerie + "." + wTomador + ".";
  TNF_SERV& n = prNotas.Obtem(FChaveNFSe + "1");
  n = TNF_SERV();
  n.wSerie = wSerie;
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wDtEmissao = LeDataCampo("data de emissão", CampoBarueri(L, 13, 8), fdAAAAMMDD);
  n.wChaveNFSe = CampoBarueri(L, 27, 24);
  n.wTibutacaoNF = CampoBarueri(L, 65, 1);
  n.wTipoLancISSQN = CampoBarueri(L, 66, 1);
  n.wSitDocumento = CampoBarueri(L, 67, 1);
  n.wDtAnulacao = LeDataOpcionalCampo("data de cancelamento", CampoBarueri(L, 68, 8), fdAAAAMMDD);
  n.wIdCliente = wTomador;
  n.wFornecedor = SoNumeros(FCNPJEmpresa);
  if (CanceladaBarueri(n)) {
    n.wSitucaoSped = "02";
    n.wSitTrib = "C";
    FZerarCanc = true;
  } else {
    n.wSitucaoSped = "00";
    n.wSitTrib = "N";
  }

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wTomador);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  p.bdEHCLIENTE = true;
  p.bdPARTICIPANTE = p.bdCNPJCPF = wTomador;
  p.bdNOME = CampoBarueri(L, 108, 100);
  p.bdAPELIDO = CampoBarueri(L, 108, 20);
  p.bdENDERECO = CampoBarueri(L, 208, 100) + ", " + CampoBarueri(L, 308, 9);
  p.bdCOMPLEMENTO = CampoBarueri(L, 317, 20);
  p.bdBAIRRO = CampoBarueri(L, 337, 40);
  p.bdNOMCID = CampoBarueri(L, 377, 40);
  p.bdUF = CampoBarueri(L, 417, 2);
  p.bdCEP = CampoBarueri(L, 419, 8);
  p.bdPAIS = CampoBarueri(L, 427, 50);
  p.bdEMAIL = CampoBarueri(L, 477, 152);
  p.bdIE = "ISENTO";
  p.bdTIPOPESSOA = wTomador.size() == 14 ? 0 : 1;
  p.CompletaCom(wAnterior);
}

void TObjNFSEImport_Barueri::pRegistro3(const std::string& L, TListaNotasNFSe& prNotas) {
  if (FChaveNFSe.empty()) return;  // a service line without its note
  TNF_SERV* wPrimeira = prNotas.Busca(FChaveNFSe + "1");
  if (!wPrimeira) return;
  FNotaAtual = wPrimeira->wNrDocInicial;
  // Values first: a line that does not convert adds nothing.
  const std::string wQtd = SoNumeros(CampoBarueri(L, 2, 6));
  if (wQtd.empty())
    throw ECampoNFSe("quantidade", CampoBarueri(L, 2, 6), "Quantidade não numérica no campo quantidade: '" + CampoBarueri(L, 2, 6) + "'");
  const Currency wUnitario = LeValorCampo("valor unitário", CampoBarueri(L, 77, 15), cNumeroTextoBarueri);
  const Currency wAliquota = LeAliquotaCampo("alíquota do ISS", CampoBarueri(L, 92, 4), cNumeroTextoBarueri, faPercentual);
  const std::string wCodigo = CampoBarueri(L, 68, 9);

  const std::string wChave = FChaveNFSe + std::to_string(FOrdem);
  TNF_SERV* n = prNotas.Busca(wChave);
  if (!n) {
    const TNF_SERV* a = prNotas.Busca(FChaveNFSe + std::to_string(FOrdem - 1));
    n = &prNotas.Obtem(wChave);
    if (a) {
      n->wIdCliente = a->wIdCliente;
      n->wFornecedor = a->wFornecedor;
      n->wSerie = a->wSerie;
      n->wNrDocInicial = a->wNrDocInicial;
      n->wNrDocFinal = a->wNrDocFinal;
      n->wDtEmissao = a->wDtEmissao;
      n->wChaveNFSe = a->wChaveNFSe;
      n->wTibutacaoNF = a->wTibutacaoNF;
      n->wSitTrib = a->wSitTrib;
      n->wSitDocumento = a->wSitDocumento;
      n->wDtAnulacao = a->wDtAnulacao;
      n->wTipoLancISSQN = a->wTipoLancISSQN;
    }
  }
  n->wCodAtvSer = wCodigo;
  n->wCodAtvUnico = CodigoUnicoBarueri(wCodigo);
  n->wVlrContabil = Currency(StrToInt64(Copy(wQtd, 1, 12))) * wUnitario;
  n->wAliqISSQN = wAliquota;
  n->wBaseISSQN = n->wVlrContabil;
  n->wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n->wBaseISSQN, n->wAliqISSQN, 2);
  // Each service line keeps its own ISS withheld.
  n->wVlrISSRet = UpperCase(n->wTipoLancISSQN) == "S" ? n->wValorISSQN : Currency();
  if (CanceladaBarueri(*n)) ZeraValoresBarueri(*n);
  ++FOrdem;
}

void TObjNFSEImport_Barueri::pRegistro4(const std::string& L, TListaNotasNFSe& prNotas) {
  if (FChaveNFSe.empty()) return;
  FOrdem = 1;
  TNF_SERV* n = prNotas.Busca(FChaveNFSe + "1");
  if (!n) return;
  FNotaAtual = n->wNrDocInicial;
  const std::string wCodigo = UpperCase(CampoBarueri(L, 2, 2));
  const bool wConhecido = wCodigo == "01" || wCodigo == "02" || wCodigo == "03" || wCodigo == "04" || wCodigo == "VN";
  if (wConhecido) {
    const Currency v = LeValorCampo("valor do registro 4", CampoBarueri(L, 4, 15), cNumeroTextoBarueri);
    if (wCodigo == "01")
      n->wValorIRRF = v;
    else if (wCodigo == "02")
      n->wVlrPISRet = v;
    else if (wCodigo == "03")
      n->wVlrCofinsRet = v;
    else if (wCodigo == "04")
      n->wVlrCSLLRet = v;
    else
      n->wVlrContabil += v;
  }
  if (CanceladaBarueri(*n)) ZeraValoresBarueri(*n);
}

// ---- XML notes

void TObjNFSEImport_Barueri::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                              TListaPessoasNFSe& prPessoas) {
  if (!SameText(N->FTagName, "InfNfeServPrestado")) return;
  FNotaAtual = TextoFilhoXML(N, "NumeroNfe");
  const TXMLX_Node* wValores = GrupoBarueri(N, "ValoresNfe");
  const TXMLX_Node* P = GrupoBarueri(N, "PrestadorServico");
  const TXMLX_Node* D = GrupoBarueri(GrupoBarueri(N, "DeclaracaoServicoPrestado"), "InfDeclaracaoServicoPrestado");
  const TXMLX_Node* S = GrupoBarueri(D, "ServicoPrestado");
  const TXMLX_Node* T = GrupoBarueri(D, "TomadorServico");
  const std::string wPrestador = DocumentoBarueri(GrupoBarueri(GrupoBarueri(P, "IdentificacaoPrestador"), "CpfCnpj"));
  const std::string wTomador = DocumentoBarueri(GrupoBarueri(GrupoBarueri(T, "IdentificacaoTomador"), "CpfCnpj"));
  const TXMLX_Node* wValoresServico = S->GetChildByName("ValoresServicoPrestado");

  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;

  // Values first: a note with a value that does not convert adds nothing.
  const Currency wContabil = fValorElementoNFSe(wValores, "ValorLiquidoNfe", cNumeroXMLBarueri, beFilho);
  const Currency wBase = fValorElementoNFSe(wValores, "BaseCalculo", cNumeroXMLBarueri, beFilho);
  const Currency wAliq = fAliquotaElementoNFSe(wValores, "Aliquota", cNumeroXMLBarueri, faPercentual, beFilho);
  const Currency wISS = fValorElementoNFSe(wValores, "ValorIss", cNumeroXMLBarueri, beFilho);
  const Currency wOutras = fValorElementoNFSe(wValoresServico, "ValorNaoBaseCalculo", cNumeroXMLBarueri, beFilho);

  const std::string wData = LeDataCampo("DataEmissao", TextoFilhoXML(N, "DataEmissao"), fdAnoMesDia);
  TNF_SERV& n = prNotas.Obtem(wTomador + "$$" + wPrestador + "$$" + FNotaAtual + "$$" + wData);
  n = TNF_SERV();
  n.wDtEmissao = wData;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wSerie = TextoFilhoXML(N, "SerieNfe");
  n.wESpecie = "NFS-e";
  n.wVlrContabil = wContabil;
  n.wBaseISSQN = wBase;
  n.wAliqISSQN = wAliq;
  n.wValorISSQN = wISS;
  n.wVlrOutras = wOutras;
  n.wCodServ = TextoFilhoXML(S, "CodigoServico");
  n.wTipoLancSP = wEmitida ? "E" : "R";
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  n.wIdCliente = wEmitida ? TiraTodosSinais(wTomador) : wEmpresa;
  n.wFornecedor = wEmitida ? wEmpresa : TiraTodosSinais(wPrestador);

  // The other party, when its document, city and name are all there.
  const TXMLX_Node* wParte = wEmitida ? T : P;
  const std::string wChave = TiraTodosSinais(wEmitida ? wTomador : wPrestador);
  const TXMLX_Node* E = wParte->GetChildByName("Endereco");
  const std::string wCidade = TextoFilhoXML(E, "Cidade"), wNome = TextoFilhoXML(wParte, "RazaoSocial");
  if (wChave.empty() || wCidade.empty() || wNome.empty()) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChave);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdNOME = wNome;
  p.bdAPELIDO = Copy(wNome, 1, 20);
  p.bdPARTICIPANTE = p.bdCNPJCPF = wChave;
  p.bdENDERECO = TextoFilhoXML(E, "Endereco");
  p.bdCOMPLEMENTO = TextoFilhoXML(E, "ComplementoEndereco");
  p.bdBAIRRO = TextoFilhoXML(E, "Bairro");
  p.bdNOMCID = wCidade;
  p.bdUF = TextoFilhoXML(E, "Uf");
  p.bdCEP = TextoFilhoXML(E, "Cep");
  p.bdEMAIL = TextoFilhoXML(wParte->GetChildByName("Contato"), "Email");
  p.bdTIPOPESSOA = p.bdPARTICIPANTE.size() == 14 ? 0 : 1;
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_Barueri_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Barueri>(), true);
}  // namespace uObjNFSeImport_Barueri_

}  // namespace escrita
